/*
 * Builds the main screen's widget tree in code and wires the finished widgets into the components
 * that drive them. Build adds the view and the sound component to the root first, then passes them
 * to the helpers, which fill in their references as each widget is made. The small helpers at the
 * top make plain rectangles and discs, and the Build... functions compose them into the stages
 * bar, the settings row, the announcer and the drag hint. Components are configured after they are
 * added, so the whole tree is built under one scope that delays their waking until the references
 * are in place.
 */
#include "ui/screens/main/MainScreenLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "gameplay/effects/DragHint.h"
#include "ui/crosspromo/CrossPromoBannerLayout.h"
#include "ui/screens/main/AnnouncerController.h"
#include "ui/screens/main/BaseAnnouncer.h"
#include "ui/screens/main/ScaledStageImage.h"
#include "ui/screens/main/SettingButton.h"
#include "ui/screens/main/SettingsToggle.h"
#include "ui/screens/main/SoundSettingButton.h"
#include "ui/screens/main/StagesBar.h"
#include "ui/screens/main/TutorialAnimation.h"
#include "ui/style/Palette.h"

namespace UI::MainScreen {
namespace {

using engine::ui::RectTransform;
namespace Palette = Style::Palette;

constexpr glm::vec4 kMarkRing = Style::Hex(0x3A4A6E);
constexpr glm::vec4 kMarkFill = Style::Hex(0xFFC83D);
constexpr glm::vec4 kSwitchOn = Style::Hex(0x1E6B34);
constexpr glm::vec4 kSwitchOff = Style::Hex(0x5B6270);

// Runs a little past its end and settles back: a lively arrival.
engine::AnimationCurve Overshoot() {
    // The eased fraction peaks at 1.06 when 0.7 of the time has passed, then comes back to 1.0. In
    // a 0.3 s motion the peak falls at 0.21 s.
    return engine::AnimationCurve(std::vector<engine::Keyframe>{
        {0.0f, 0.0f, 0.0f, 3.0f}, {0.7f, 1.06f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

// Takes one anchor point, so the element has a fixed size and its position is an offset from that
// point of the parent. Elements that stretch with their parent, such as the Stages row, call
// CreateUiObject without a layout and set their own anchors and offsets.
RectTransform& Rect(RectTransform& parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 position) {
    return engine::ui::CreateUiObject(parent, std::move(name), anchor, size, position);
}

engine::ui::Sprite ChipSprite(const Style::UiStyle& style) {
    // The atlas must hold this sprite, since the result of Find is dereferenced unchecked.
    // Returning by value gives the caller a copy of its own.
    return *style.Atlas().Find(Style::UiStyle::kChipSprite);
}

// Puts a tinted image on an existing rectangle. The same chip sprite serves the 440 by 88 bar and
// the 30 by 30 fill, since slicing keeps the corners from stretching with the size.
engine::ui::Image& Disc(const engine::ui::Sprite& sprite, RectTransform& rect, glm::vec4 color) {
    auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
    image.sprite = sprite;
    image.type = engine::ui::ImageType::Sliced;
    image.color = color;
    // These discs are decoration, so touches must pass through them to whatever lies below.
    image.raycastTarget = false;
    return image;
}

// The marks share the row evenly, whatever their number.
void SpreadMarks(RectTransform& row) {
    // Every child of the row must be a mark with a RectTransform, for the pointer below is used
    // unchecked. An empty row skips the loop, so there is no division by zero.
    const int count = static_cast<int>(row.transform().ChildCount());
    for (int i = 0; i < count; ++i) {
        auto* mark = row.transform().GetChild(i).gameObject().GetComponent<RectTransform>();
        // Each mark sits in the middle of its equal share: three marks land at about 0.167, 0.5
        // and 0.833 of the row's width. Anchoring by fraction keeps the spacing even if the row is
        // resized.
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        mark->SetAnchors({x, 0.5f}, {x, 0.5f});
        mark->SetAnchoredPosition({0.0f, 0.0f});
    }
}

// Builds the bar with a level chip at each end and an empty row between them. The marks are not
// made here: the bar gets a factory in stageCircle that makes one mark per call.
StagesBar& BuildStagesBar(RectTransform& root, const Style::UiStyle& style) {
    RectTransform& bar = Rect(root, "StagesBar", {0.5f, 1.0f}, {440.0f, 88.0f}, {0.0f, -18.0f});
    Disc(ChipSprite(style), bar, Palette::Chip);
    auto& stages = bar.gameObject().AddComponent<StagesBar>();
    stages.animaionTransform = bar;
    stages.showAnimationInfo.duration = 0.35f;
    stages.showAnimationInfo.curve = Overshoot();
    stages.yOffset = 200.0f;

    auto levelChip = [&](const char* name, float x) -> engine::ui::Label& {
        engine::ui::Label& label = style.Number(bar, name, 0, glm::vec2(0.0f), false);
        // Number hands back the label, but the chip to be placed is the label's parent, so the
        // code steps up one level to reach it.
        auto* chip =
            label.gameObject().transform().Parent()->gameObject().GetComponent<RectTransform>();
        chip->SetAnchors({x, 0.5f}, {x, 0.5f});
        chip->SetSizeDelta({76.0f, 64.0f});
        // The offset points inwards from the chip's own end: +48 for the chip anchored at 0.0 and
        // -48 for the one at 1.0.
        chip->SetAnchoredPosition({x < 0.5f ? 48.0f : -48.0f, 0.0f});
        chip->gameObject().GetComponent<engine::ui::Image>()->color = Palette::Ribbon;
        return label;
    };
    stages.currentLevelText = levelChip("CurrentLevelText", 0.0f);
    stages.nextLevelText = levelChip("NextLevelText", 1.0f);

    RectTransform& row = engine::ui::CreateUiObject(bar, "Stages");
    row.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The row stretches with the bar, less 96 at each side to keep clear of the level chips. In
    // the 440 wide bar that leaves 248 for the marks.
    row.SetOffsets({96.0f, 0.0f}, {-96.0f, 0.0f});
    stages.stagesTransform = row;
    // The maker outlives this call: it keeps its own copy of the sprite.
    stages.stageCircle = [chip = ChipSprite(style)](RectTransform& parent) -> BaseStageImage& {
        RectTransform& mark = Rect(parent, "StageMark", {0.5f, 0.5f}, {40.0f, 40.0f}, {0, 0});
        Disc(chip, mark, kMarkRing);
        // The fill is a child centred on the ring disc. At full scale it is 30 wide inside 40, so
        // 5 of the ring shows on each side; at the half-filled scale of 0.55 it is 16.5 wide.
        RectTransform& fill = Rect(mark, "Fill", {0.5f, 0.5f}, {30.0f, 30.0f}, {0, 0});
        auto& image = Disc(chip, fill, kMarkFill);
        // The mark wakes (and resets its fill) when the bar activates it.
        mark.gameObject().SetActive(false);
        auto& scaled = mark.gameObject().AddComponent<ScaledStageImage>();
        scaled.filledImage = image;
        scaled.halfFilledScale = 0.55f;
        scaled.filledScale = 1.0f;
        scaled.halfFilledScaleAnimationInfo.duration = 0.25f;
        scaled.filledScaleAnimationInfo.duration = 0.3f;
        scaled.filledScaleAnimationInfo.curve = Overshoot();
        // Runs after each new mark, because one more child changes every share. The first mark
        // sits at 0.5 while alone and moves to 0.25 when the second arrives.
        SpreadMarks(parent);
        return scaled;
    };
    return stages;
}

// Carries the parts of one row button back to BuildSettings for wiring. The pointers do not own
// anything: the components belong to their game objects.
struct RowButton {
    engine::ui::Button* button = nullptr;
    engine::ui::Image* on = nullptr;
    engine::ui::Image* off = nullptr;
    SettingButton* setting = nullptr;
};

// A button of the settings row, with an ON and an OFF mark at its right.
RowButton BuildRowButton(RectTransform& root, const Style::UiStyle& style, std::string name,
                         std::string caption, SettingsButtonType type, glm::vec2 at) {
    RowButton row;
    row.button = &style.MakeButton(root, name, std::move(caption), Style::ButtonKind::Secondary,
                                   {280.0f, 80.0f});
    auto* rect = row.button->gameObject().GetComponent<RectTransform>();
    rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    // With anchor and pivot both at the top right corner, the position is the gap from the
    // parent's corner to the button's own, whatever the button's width. The settings button uses
    // the same setup, so their right edges line up.
    rect->SetPivot({1.0f, 1.0f});
    rect->SetAnchoredPosition(at);
    // The right inset of 76 is the mark's width of 64 plus its 12 gap from the edge, which keeps
    // the caption clear of the mark.
    if (engine::Transform* text = rect->transform().Find("Text"))
        text->gameObject().GetComponent<RectTransform>()->SetOffsets({12.0f, 14.0f},
                                                                     {-76.0f, 0.0f});
    // Both marks take the same place on the button, so they are meant to be shown one at a time.
    // For vibration, SetVibartionButtonState activates one and deactivates the other.
    auto mark = [&](const char* markName, const char* text, glm::vec4 color) {
        RectTransform& chip = Rect(*rect, markName, {1.0f, 0.5f}, {64.0f, 40.0f}, {-12.0f, 7.0f});
        engine::ui::Image& image = Disc(ChipSprite(style), chip, color);
        RectTransform& label = engine::ui::CreateUiObject(chip, "Text");
        label.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        label.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
        auto& l = label.gameObject().AddComponent<engine::ui::Label>();
        l.text = text;
        l.fontSize = 20.0f;
        l.fontStyle = engine::ui::FontStyle::Bold;
        l.color = Palette::LightText;
        l.raycastTarget = false;
        return &image;
    };
    row.on = mark("On", "ON", kSwitchOn);
    row.off = mark("Off", "OFF", kSwitchOff);
    auto& setting = row.button->gameObject().AddComponent<SettingButton>();
    setting.settingsButtonType = type;
    setting.buttonBackImage = row.button->gameObject().GetComponent<engine::ui::Image>();
    setting.canvasGroup = row.button->gameObject().AddComponent<engine::ui::CanvasGroup>();
    // Hidden from the first frame, not faded out in front of the player.
    setting.canvasGroup->alpha = 0.0f;
    // The back image needs its own zero as well, because SettingButton fades the image colour and
    // the group alpha as separate values.
    setting.buttonBackImage->color.a = 0.0f;
    setting.settingAnim1.duration = 0.2f;
    setting.settingAnim1.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    row.setting = &setting;
    return row;
}

// Builds the two row buttons at the settings button's own corner, where they wait until the toggle
// sends them down. The vibration parts go to the view, while the sound parts go to
// SoundSettingButton.
void BuildSettings(RectTransform& root, const Style::UiStyle& style, MainScreenWindowView& view,
                   SoundSettingButton& sound) {
    const glm::vec2 corner{-14.0f, -118.0f};
    RowButton vibration = BuildRowButton(root, style, "VibrationButton", "Vibration",
                                         SettingsButtonType::Vibro, corner);
    RowButton soundRow =
        BuildRowButton(root, style, "SoundButton", "Sound", SettingsButtonType::Sound, corner);
    view.vibrationButton = *vibration.button;
    view.vibrationEnabledImage = *vibration.on;
    view.vibrationDisabledImage = *vibration.off;
    sound.button = *soundRow.button;
    sound.soundEnabledImage = *soundRow.on;
    sound.soundDisabledImage = *soundRow.off;

    // After the row, so it is drawn over the buttons tucked beneath it.
    engine::ui::Button& settings = style.MakeButton(root, "SettingsButton", "Settings",
                                                    Style::ButtonKind::Primary, {180.0f, 80.0f});
    auto* rect = settings.gameObject().GetComponent<RectTransform>();
    rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({1.0f, 1.0f});
    rect->SetAnchoredPosition(corner);
    auto& toggle = settings.gameObject().AddComponent<SettingsToggle>();
    toggle.button = settings;
    // The order here is the order of the row, since the toggle uses the index as the slot.
    // Vibration takes the first place under the settings button and sound the second.
    toggle.settingButtons = {*vibration.setting, *soundRow.setting};
    // One step is the button height of 80 plus a gap of 6. From the corner at y -118, vibration
    // comes to rest at -204 and sound at -290.
    toggle.step = {0.0f, 86.0f};
    // The row drops in line under the settings button's right edge.
    vibration.setting->xOffset = glm::vec2(0.0f);
    soundRow.setting->xOffset = glm::vec2(0.0f);
}

// At the left, under the HUD's coin counter: the settings button's row drops
// down the right side, and the stages bar and the counter take the top.
void BuildQuestsButton(RectTransform& root, const Style::UiStyle& style,
                       MainScreenWindowView& view) {
    engine::ui::Button& quests = style.MakeButton(root, MainScreenLayout::kQuestsButton, "Quests",
                                                  Style::ButtonKind::Primary, {160.0f, 80.0f});
    auto* rect = quests.gameObject().GetComponent<RectTransform>();
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetAnchoredPosition({14.0f, -204.0f});
    view.questsButton = quests;
}

// Makes the large centred text and the component that shows it. Label, canvas group and announcer
// share one object, and the label ignores touches so that it does not block the play area behind
// it.
BaseAnnouncer& BuildAnnouncer(RectTransform& root) {
    RectTransform& rect = Rect(root, "StageAnnouncer", {0.5f, 0.5f}, {500.0f, 90.0f}, {0, 190});
    auto& label = rect.gameObject().AddComponent<engine::ui::Label>();
    label.fontSize = 60.0f;
    label.fontStyle = engine::ui::FontStyle::Bold;
    label.color = Style::Hex(0xFFD54A);
    label.outlineWidth = 5.0f;
    label.outlineColor = Palette::TitleOutline;
    label.raycastTarget = false;
    auto& announcer = rect.gameObject().AddComponent<BaseAnnouncer>();
    announcer.announcerTexts = {"Great!", "Nice shot!", "Awesome!", "Stage cleared!", "Perfect!"};
    announcer.announcerText = label;
    announcer.canvasGroup = rect.gameObject().AddComponent<engine::ui::CanvasGroup>();
    announcer.fadeAnimationInfo.duration = 0.25f;
    announcer.delayForHide = 2.0f;
    return announcer;
}

// Builds the hint as a finger above a line of text, both under one parent that the animation gets
// as its tutorialText. `input` is passed on as it is, null included.
void BuildTutorial(RectTransform& root, Gameplay::InputController* input) {
    RectTransform& hint = Rect(root, "TutorialHint", {0.5f, 0.0f}, {480.0f, 150.0f}, {0, 110});
    auto& tutorial = hint.gameObject().AddComponent<TutorialAnimation>();
    // The finger and the words pulse together, one hint.
    RectTransform& text = Rect(hint, "TutorialText", {0.5f, 0.5f}, {480.0f, 150.0f}, {0, 0});
    // The finger is tied to the top edge and the words to the bottom one. Their heights of 90 and
    // 50 fit within the parent's 150.
    RectTransform& finger = Rect(text, "Finger", {0.5f, 1.0f}, {52.0f, 90.0f}, {0, 0});
    auto& fingerImage = finger.gameObject().AddComponent<engine::ui::Image>();
    fingerImage.sprite = Gameplay::DragHint::FingerSprite();
    fingerImage.preserveAspect = true;
    fingerImage.raycastTarget = false;
    RectTransform& words = Rect(text, "Words", {0.5f, 0.0f}, {480.0f, 50.0f}, {0, 0});
    auto& label = words.gameObject().AddComponent<engine::ui::Label>();
    label.text = "Drag up to aim, release to throw";
    label.fontSize = 24.0f;
    label.fontStyle = engine::ui::FontStyle::Bold;
    label.color = Palette::LightText;
    label.outlineWidth = 3.0f;
    label.outlineColor = Palette::NumberOutline;
    label.raycastTarget = false;
    tutorial.tutorialText = text;
    tutorial.inputController = input;
    tutorial.downScale = 0.92f;
    tutorial.endScale = 1.06f;
    tutorial.downScaleAnimationInfo.duration = 0.3f;
    tutorial.endScaleAnimationInfo.duration = 0.3f;
    tutorial.delayBetweenAnimations = 0.8f;
}

}  // namespace

// The order of the calls matters: components must be added while the scope is held, and siblings
// made later are drawn over earlier ones. The returned view belongs to the scene, not to the
// caller.
MainScreenWindowView& MainScreenLayout::Build(RectTransform& parent, const Style::UiStyle& style,
                                              Gameplay::InputController* input) {
    // Woken whole, once every reference between the widgets is set.
    engine::Scene::BuildScope hold(parent.gameObject().scene());
    RectTransform& root = style.WindowRoot(parent, kRoot, false);
    auto& view = root.gameObject().AddComponent<MainScreenWindowView>();
    auto& sound = root.gameObject().AddComponent<SoundSettingButton>();
    view.progressBar = BuildStagesBar(root, style);
    BuildTutorial(root, input);
    auto& announcers = root.gameObject().AddComponent<AnnouncerController>();
    announcers.winAnnouncer = BuildAnnouncer(root);
    BuildSettings(root, style, view, sound);
    CrossPromo::CrossPromoBannerLayout::Build(root, style, kBannerPlacement);
    BuildQuestsButton(root, style, view);
    // Until here the view's Awake has not run. It subscribes just to the buttons it finds set, so
    // waking before BuildSettings and BuildQuestsButton would leave their clicks unheard.
    hold.Wake();
    return view;
}

}  // namespace UI::MainScreen
