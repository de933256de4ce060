// The main screen's pieces on a canvas of their own, stepped headless: the
// stages bar, the announcer, the settings row, the drag hint and the
// vibration switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/haptics/TapticBroker.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "gameplay/throwing/InputController.h"
#include "sdk/haptics/Haptics.h"
#include "tests/support/TempFolder.h"
#include "ui/screens/main/BaseAnnouncer.h"
#include "ui/screens/main/MainScreenLayout.h"
#include "ui/screens/main/MainScreenWindowModel.h"
#include "ui/screens/main/ScaledStageImage.h"
#include "ui/screens/main/SettingButton.h"
#include "ui/screens/main/SettingsToggle.h"
#include "ui/screens/main/StagesBar.h"
#include "ui/screens/main/TutorialAnimation.h"
#include "ui/style/UiStyle.h"

namespace {

using namespace UI::MainScreen;
constexpr float kFrame = 1.0f / 60.0f;

class MainScreenTest : public ::testing::Test {
protected:
    // Rounds to the nearest whole frame, so 0.2 seconds is 12 steps even if the float division
    // lands just below 12. Less than half a frame steps nothing.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            engine.Step(kFrame);
    }
    StagesBar& Bar() const { return *view.progressBar.Get(); }
    // The true includes inactive objects. The announcer and other widgets here spend time switched
    // off and would not be found without it.
    template <class T>
    T* Find() {
        return engine.scenes().FindObjectOfType<T>(true);
    }
    BaseAnnouncer& Announcer() { return *Find<BaseAnnouncer>(); }
    // The fill scale of every mark, in stage order.
    std::vector<float> Fills() const {
        std::vector<float> fills;
        for (const auto& mark : Bar().existedStages) {
            // A mark of another type gives -1, a scale no test expects, so it shows up as a
            // mismatch and not as a crash.
            auto* scaled = dynamic_cast<ScaledStageImage*>(mark.Get());
            fills.push_back(scaled ? scaled->filledImage->transform().LocalScale().x : -1.0f);
        }
        return fills;
    }
    // The fills for a bar with its first marks cleared and the current one begun: Expected(2, 4)
    // is 1, 1, 0.55, 0. With every mark cleared there is no current one, and nothing is half
    // filled.
    std::vector<float> Expected(int cleared, int total, int half = -1) const {
        std::vector<float> fills(total, 0.0f);
        for (int i = 0; i < cleared; ++i) fills[i] = 1.0f;
        if (half < 0) half = cleared;
        if (half < total) fills[half] = 0.55f;
        return fills;
    }
    static void ExpectFills(const std::vector<float>& seen, const std::vector<float>& expected) {
        // Different sizes end the helper here, before the loop could read past the shorter list.
        // The calling test still goes on.
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-3f) << i;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Ui");
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, "Canvas");
    Gameplay::InputController& input =
        scene.CreateObject("Input").AddComponent<Gameplay::InputController>();
    UI::Style::UiStyle style;
    // Declared last because building the view needs the canvas, the style and the input, which the
    // drag hint listens to.
    MainScreenWindowView& view = MainScreenLayout::Build(canvas.rectTransform(), style, &input);
};

TEST_F(MainScreenTest, TheBarShowsOneMarkPerStageWithTheLevelAndTheNextOne) {
    // The controller passes the zero-based level plus one.
    Bar().SetCurrentProgress(1, 4, 0);
    // A second is enough for the fill animations to settle, so the exact scales can be compared.
    Seconds(1.0f);
    EXPECT_EQ(Bar().currentLevelText->text, "1");
    EXPECT_EQ(Bar().nextLevelText->text, "2");
    ExpectFills(Fills(), Expected(0, 4));

    // A new level throws the old marks away at once.
    Bar().SetCurrentProgress(7, 2, 1);
    Seconds(1.0f);
    EXPECT_EQ(Bar().currentLevelText->text, "7");
    EXPECT_EQ(Bar().nextLevelText->text, "8");
    ExpectFills(Fills(), Expected(1, 2));
    // Counts the marks in the whole scene and not in the bar's own list, so marks that were
    // dropped from the list but left on screen would be noticed.
    EXPECT_EQ(scene.FindObjectsOfType<ScaledStageImage>(true).size(), 2u);
}

TEST_F(MainScreenTest, UpdateStageFillsTheClearedMarksAndHalfFillsTheCurrentOne) {
    struct Case {
        int stage;
        std::vector<float> fills;
    };
    Bar().SetCurrentProgress(3, 4, 0);
    Seconds(1.0f);
    const std::vector<float> twoCleared = Expected(2, 4);
    // The cases run one after another on the same bar, so each starts from the fills the last one
    // left. Stage 3 leaves 1, 1, 1, 0.55; going back to 1 then sets the first mark to 1 and the
    // second to 0.55, while the third keeps its 1 and the fourth its 0.55.
    const std::vector<Case> cases = {
        {2, twoCleared},
        // At or past the last mark, and below the first, nothing changes.
        {4, twoCleared},
        {9, twoCleared},
        {-1, twoCleared},
        {3, Expected(3, 4)},
        // Going back leaves the marks after the current one as they were.
        {1, {1.0f, 0.55f, 1.0f, 0.55f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        Bar().UpdateStage(c.stage);
        Seconds(1.0f);
        ExpectFills(Fills(), c.fills);
    }
}

TEST_F(MainScreenTest, TheBarSlidesBackFromAboveWhenShownAndHidesAtOnceWhenAsked) {
    auto* rect = Bar().animaionTransform.Get();
    // Read before the bar is hidden, since hiding moves it.
    const float rest = rect->AnchoredPosition().y;
    Bar().Hide(true);
    // No frame is stepped after Hide(true), so the move and the switching off must both happen
    // inside the call.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, rest + Bar().yOffset);
    EXPECT_FALSE(Bar().gameObject().ActiveSelf());
    Bar().Show();
    // The object has to be active from the start of the slide, or the movement would not be seen.
    EXPECT_TRUE(Bar().gameObject().ActiveSelf());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, rest);
}

TEST_F(MainScreenTest, TheAnnouncerFadesInAPickedTextAndGoesAfterItsDelay) {
    BaseAnnouncer& announcer = Announcer();
    EXPECT_FALSE(announcer.gameObject().ActiveSelf());
    announcer.Show();
    EXPECT_TRUE(announcer.gameObject().ActiveSelf());
    // Show itself sets the opacity to zero, so the first frame cannot flash the text at full
    // strength.
    EXPECT_FLOAT_EQ(announcer.canvasGroup->alpha, 0.0f);
    const auto& texts = announcer.announcerTexts;
    // The text is picked from a list, so the test asks only that it is one of them.
    EXPECT_NE(std::find(texts.begin(), texts.end(), announcer.announcerText->text), texts.end());
    // Stops 0.2 seconds before the delay ends: the fade in must be over and the fade out not yet
    // begun.
    Seconds(announcer.delayForHide - 0.2f);
    EXPECT_FLOAT_EQ(announcer.canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(announcer.gameObject().ActiveSelf());
    // The rest of the delay, then the whole fade out, with three frames to spare.
    Seconds(0.2f + announcer.fadeAnimationInfo.duration + 0.05f);
    EXPECT_FALSE(announcer.gameObject().ActiveSelf());
}

TEST_F(MainScreenTest, ASecondAnnouncementSoonAfterTheFirstIsCutShortByTheFirstsTimer) {
    BaseAnnouncer& announcer = Announcer();
    const float delay = announcer.delayForHide, fade = announcer.fadeAnimationInfo.duration;
    announcer.Show();
    Seconds(1.0f);
    announcer.Show();
    // The first call's timer ends both, a second before the second's would.
    Seconds(delay - 1.0f + fade + 0.05f);
    EXPECT_FALSE(announcer.gameObject().ActiveSelf());
    // The second call's timer went with it: nothing shows up or fades later.
    Seconds(2.0f);
    EXPECT_FALSE(announcer.gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(announcer.canvasGroup->alpha, 0.0f);
}

TEST_F(MainScreenTest, TheSettingsButtonDropsTheRowInLineAndFoldsItAway) {
    Seconds(kFrame);  // the setting buttons start hidden
    auto* toggle = Find<SettingsToggle>();
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->settingButtons.size(), 2u);
    auto& ui = engine.Get<engine::ui::UiSystem>();
    for (const auto& setting : toggle->settingButtons) {
        // Hidden means both transparent and not interactable; transparency alone would leave an
        // unseen button that still takes taps.
        EXPECT_FLOAT_EQ(setting->canvasGroup->alpha, 0.0f);
        EXPECT_FALSE(setting.Get()->gameObject().GetComponent<engine::ui::Button>()->interactable);
    }
    EXPECT_TRUE(ui.Tap("SettingsButton"));
    Seconds(1.0f);
    // The row is measured from the settings button's own position, and every setting has to share
    // its x.
    const glm::vec2 origin =
        toggle->gameObject().GetComponent<engine::ui::RectTransform>()->AnchoredPosition();
    for (size_t i = 0; i < toggle->settingButtons.size(); ++i) {
        SettingButton& setting = *toggle->settingButtons[i].Get();
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(setting.canvasGroup->alpha, 1.0f);
        // The back image has its own colour alpha, separate from the group's, and both must be
        // full for the button to look solid.
        EXPECT_FLOAT_EQ(setting.buttonBackImage->color.a, 1.0f);
        EXPECT_TRUE(setting.gameObject().GetComponent<engine::ui::Button>()->interactable);
        const glm::vec2 at =
            setting.gameObject().GetComponent<engine::ui::RectTransform>()->AnchoredPosition();
        // The first setting sits one step below the origin and the second two steps, because the
        // index is counted from one here.
        EXPECT_NEAR(at.y, origin.y - toggle->step.y * static_cast<float>(i + 1), 1e-3f);
        EXPECT_NEAR(at.x, origin.x, 1e-3f);
    }
    // The same button closes the row, and each setting must return to both halves of its hidden
    // state.
    EXPECT_TRUE(ui.Tap("SettingsButton"));
    Seconds(1.0f);
    for (const auto& setting : toggle->settingButtons) {
        EXPECT_FLOAT_EQ(setting->canvasGroup->alpha, 0.0f);
        EXPECT_FALSE(setting.Get()->gameObject().GetComponent<engine::ui::Button>()->interactable);
    }
}

TEST_F(MainScreenTest, TheDragHintPulsesUntilTheFirstDragAndStaysGoneAfterMore) {
    auto* hint = Find<TutorialAnimation>();
    ASSERT_NE(hint, nullptr);
    engine::Transform& text = hint->tutorialText->transform();
    Seconds(kFrame);
    float smallest = 1.0f, largest = 1.0f;
    // 150 frames are two and a half seconds of pulsing. The extremes are compared with a
    // tolerance, since a frame need not fall exactly on the turning point.
    for (int i = 0; i < 150; ++i) {
        engine.Step(kFrame);
        smallest = std::min(smallest, text.LocalScale().x);
        largest = std::max(largest, text.LocalScale().x);
    }
    EXPECT_NEAR(smallest, hint->downScale, 0.02f);
    EXPECT_NEAR(largest, hint->endScale, 0.02f);

    input.OnDragStartedEvent.Raise(glm::vec2(100.0f));
    EXPECT_FALSE(hint->gameObject().ActiveSelf());
    // Switched on again by hand, because a second hide could not be seen on an object that is
    // already off.
    hint->gameObject().SetActive(true);
    input.OnDragStartedEvent.Raise(glm::vec2(120.0f));
    EXPECT_TRUE(hint->gameObject().ActiveSelf()) << "only the first drag ends the hint";
}

TEST_F(MainScreenTest, EveryWidgetStaysWholeOnScreenAtThePhoneSizes) {
    Bar().SetCurrentProgress(1, 5, 2);
    Seconds(1.0f);
    Find<SettingsToggle>()->Toggle();  // the row out, at its lowest
    Seconds(1.0f);
    // The order matters: the checks below use the first four by index, the bar as 0, the two level
    // chips as 1 and 2 and the settings button as 3.
    const char* widgets[] = {
        "StagesBar",       "CurrentLevelTextChip", "NextLevelTextChip", "SettingsButton",
        "VibrationButton", "SoundButton",          "TutorialText",      "Words",
        "StageAnnouncer"};
    // Three sizes share the 9 to 16 shape at different scales; 600 by 800 is wider for its height
    // and moves the widgets relative to each other.
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(720, 1280),
                                  glm::ivec2(1080, 1920), glm::ivec2(600, 800)}) {
        SCOPED_TRACE(size.x);
        auto& ui = engine.Get<engine::ui::UiSystem>();
        ui.SetScreenSize(size);
        // The rectangles are read without stepping a frame, so the layout has to be brought up to
        // date by hand after each change of size.
        ui.Layout();
        std::vector<glm::vec4> rects;
        for (const char* name : widgets) {
            SCOPED_TRACE(name);
            engine::GameObject* object = scene.FindObject(name);
            ASSERT_NE(object, nullptr);
            // x and y are a corner, z is the width and w the height. Half a pixel is allowed at
            // the far edges for rounding.
            const glm::vec4 r = object->GetComponent<engine::ui::RectTransform>()->ScreenRect();
            EXPECT_GE(r.x, 0.0f);
            EXPECT_GE(r.y, 0.0f);
            EXPECT_LE(r.x + r.z, static_cast<float>(size.x) + 0.5f);
            EXPECT_LE(r.y + r.w, static_cast<float>(size.y) + 0.5f);
            rects.push_back(r);
        }
        // The settings row drops below the bar, never over it.
        auto bottom = [](glm::vec4 r) { return std::max(r.y, r.y + r.w); };
        auto top = [](glm::vec4 r) { return std::min(r.y, r.y + r.w); };
        // Compares the bar with the settings button, the top of the row; the settings drop further
        // down from there.
        EXPECT_LE(bottom(rects[0]), top(rects[3]) + 0.5f);
        for (const auto& mark : Bar().existedStages) {
            const glm::vec4 m =
                mark->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
            // Marks must stay between the right edge of the level chip and the left edge of the
            // next level's chip.
            EXPECT_GE(m.x, rects[1].x + rects[1].z) << "a mark under the level number";
            EXPECT_LE(m.x + m.z, rects[2].x) << "a mark under the next level's number";
        }
    }
}

TEST_F(MainScreenTest, TheVibrationIconsShowTheSwitchState) {
    // The argument says whether vibration is disabled, not enabled. Running both values makes each
    // icon go on and off.
    for (const bool disabled : {true, false}) {
        view.SetVibartionButtonState(disabled);
        EXPECT_EQ(view.vibrationEnabledImage->gameObject().ActiveSelf(), !disabled);
        EXPECT_EQ(view.vibrationDisabledImage->gameObject().ActiveSelf(), disabled);
    }
}

TEST(MainScreenWindowModelTest, TogglingVibrationStoresItAndSilencesTheNextTap) {
    testing_support::TempFolder folder;
    engine::Preferences preferences{folder.path()};
    Gameplay::PlayerProgressContainer progress(preferences);
    MainScreenWindowModel model(progress);
    // The switch is static and shared by the whole test program, so it is set to a known state
    // first.
    Gameplay::TapticBroker::TaptickDisabled = false;
    ASSERT_FALSE(model.IsVibroDisabled());

    sdk::HapticsRecorder taps;
    // Returns the new disabled state, so the first toggle gives true and the second gives false.
    EXPECT_TRUE(model.ChangeVibrationState());
    EXPECT_TRUE(Gameplay::TapticBroker::TaptickDisabled);
    Gameplay::TapticBroker::Vibrate(Gameplay::TaptickValue::ImpactLight);
    EXPECT_TRUE(taps.Taps().empty());
    // The test asks for no save, so the toggle itself must have written the flag to the
    // preferences.
    EXPECT_NE(
        preferences.GetString(Gameplay::PlayerProgressContainer::kKey).find("\"_vibroDisabled\":1"),
        std::string::npos);

    EXPECT_FALSE(model.ChangeVibrationState());
    EXPECT_FALSE(Gameplay::TapticBroker::TaptickDisabled);
    EXPECT_FALSE(model.IsVibroDisabled());
    Gameplay::TapticBroker::Vibrate(Gameplay::TaptickValue::ImpactLight);
    // Exactly one tap: the one silenced earlier is lost and not delivered late.
    EXPECT_EQ(taps.Taps().size(), 1u);
}

}  // namespace
