/*
 * Checks the texts that pop up over hit cups, calling the cup's trigger handler directly instead
 * of throwing balls. Tests add the cups, then the popup component, then start the stage; after a
 * hit they step time and read the list of showing labels for text, size, rise, fade and end. The
 * fixture supplies a camera and a canvas, since a label's place goes from the cup's world position
 * through the screen to the canvas.
 */
#include <algorithm>
#include <set>
#include <string>

#include "StageFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/effects/CupHitPopup.h"

namespace gameplay_testing {
namespace {

class CupHitPopupTest : public StageTest {
protected:
    CupHitPopupTest() {
        engine::GameObject& camera = Make(scene, "Main Camera", nullptr, {-6, 7, 0});
        camera.SetTag("MainCamera");
        camera.transform().SetLocalEulerAngles({35, 90, 0});
        camera.AddComponent<engine::render::Camera>();
        engine::ui::CreateUiObject(scene, "Hud").gameObject().AddComponent<engine::ui::Canvas>();
    }
    // The stage's root plays the object that entered the cup; the hit counts without a real ball.
    void Hit(Cup& cup) { cup.OnHitCupTriggerHandler(*root); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const engine::ui::Label* label : popup->Showing()) texts.push_back(label->text);
        return texts;
    }
    // Null until a test adds the component; Texts reads through it, so it can be called only after
    // that.
    CupHitPopup* popup = nullptr;
};

TEST_F(CupHitPopupTest, EachHitPopsAPlusOneAndTheLastCupAWordAllGoneAfterTheirTime) {
    Cup& first = AddCup({6, 0, 0});
    Cup& second = AddCup({8, 0, 1});
    popup = &root->AddComponent<CupHitPopup>();
    Start();
    EXPECT_TRUE(popup->Showing().empty());

    Hit(first);
    ASSERT_EQ(Texts(), std::vector<std::string>{"+1"});
    engine::ui::Label& label = *popup->Showing().front();
    // The text's size on the canvas, in times its own.
    const auto scale = [&] {
        // Takes in both ways of growing a text, by its transform and by its font: a label opened
        // at 1.5 times the font size and scaled by 2/3 measures 1.
        return glm::vec2(label.transform().LocalScale()) * label.fontSize / popup->fontSize;
    };
    const float startY = label.rectTransform()->AnchoredPosition().y;
    EXPECT_NEAR(scale().x, 0.5f, 1e-5f) << "it starts at half its size";
    Seconds(0.1f);
    EXPECT_GT(scale().x, 1.0f) << "it pops larger than its size";
    Hit(first);  // a second ball in a cup on its way out counts nothing
    EXPECT_EQ(Texts(), std::vector<std::string>{"+1"});
    Seconds(0.1f);
    EXPECT_GT(scale().x, 1.0f) << "it settles back down over a while";
    EXPECT_LT(scale().x, 1.5f) << "from its largest";
    EXPECT_EQ(scale().x, scale().y);
    Seconds(0.4f);
    EXPECT_NEAR(scale().x, 1.0f, 1e-5f);
    EXPECT_GT(label.rectTransform()->AnchoredPosition().y, startY) << "it rises";
    EXPECT_LT(label.color.a, popup->color.a) << "and fades";

    Hit(second);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"+1", popup->lastCupText}));
    EXPECT_EQ(popup->lastCupText, "Clear!");
    Seconds(0.4f);
    // The first popup is now 0.1 + 0.1 + 0.4 + 0.4 = 1.0 s old and gone, the second only 0.4 s
    // old: each runs on its own time.
    EXPECT_EQ(Texts(), std::vector<std::string>{"Clear!"});
    Seconds(popup->duration);
    EXPECT_TRUE(popup->Showing().empty());
    EXPECT_TRUE(scene.FindObjectsOfType<engine::ui::Label>().empty()) << "labels are destroyed";
}

// A pop drawn through the font size would open a font and draw a picture
// every frame; through the object's scale a level's popups need one font.
TEST_F(CupHitPopupTest, ALevelsPopupsKeepOneFontSizeAndOpenOneFont) {
    Cup& first = AddCup({6, 0, 0});
    Cup& second = AddCup({8, 0, 1});
    popup = &root->AddComponent<CupHitPopup>();
    Start();
    // Counted after the start, so that fonts already open by then are left out of the difference
    // below.
    const size_t fonts = ui().Text().OpenFontCount();
    Hit(first);
    // Short enough for the two popups to overlap at different points of their growth.
    Seconds(0.2f);
    Hit(second);
    std::set<float> sizes;
    float largestScale = 0.0f;
    for (int frame = 0; !popup->Showing().empty(); ++frame) {
        // A limit of 200 frames, about 3.3 s, keeps a popup that stays from hanging the test.
        ASSERT_LT(frame, 200) << "the popups never went";
        for (const engine::ui::Label* label : popup->Showing()) {
            sizes.insert(label->fontSize);
            largestScale = std::max(largestScale, label->transform().LocalScale().x);
        }
        engine.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(sizes.size(), 1u) << ::testing::PrintToString(sizes);
    // The text does grow past its own size, as the test above measures, so with the transform at 1
    // or below the font has to be the larger one from the start.
    EXPECT_LE(largestScale, 1.0f) << "a picture magnified past its pixels blurs";
    EXPECT_EQ(ui().Text().OpenFontCount() - fonts, 1u);
}

TEST_F(CupHitPopupTest, ThePopupStartsOverTheCupOnTheScreen) {
    Cup& cup = AddCup({8, 0, 1.5f});
    popup = &root->AddComponent<CupHitPopup>();
    Start();
    Hit(cup);
    ASSERT_EQ(popup->Showing().size(), 1u);
    const engine::render::Camera& camera = *engine::render::Camera::Main(engine);
    const glm::vec3 base = camera.WorldToScreenPoint(cup.transform().Position());
    const glm::vec3 above = camera.WorldToScreenPoint(cup.transform().Position() +
                                                      glm::vec3(0, popup->heightAboveCup, 0));
    // Read with no step after the hit, before the label has begun to rise.
    const glm::vec2 at = popup->Showing().front()->rectTransform()->AnchoredPosition();
    const float height = 960.0f;  // the headless screen, one canvas pixel a window pixel
    EXPECT_NEAR(at.x, above.x, 0.5f);
    // Screen points count y downwards and the canvas upwards, so y is turned over: 300 down the
    // screen is 660 up the canvas.
    EXPECT_NEAR(at.y, height - above.y, 0.5f);
    EXPECT_GT(at.y, height - base.y + 50.0f) << "well above the cup";
}

}  // namespace
}  // namespace gameplay_testing
