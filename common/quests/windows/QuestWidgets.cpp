/*
 * Makes the parts that the quest windows and rows share, from number texts and progress bars to
 * whole rows and window frames. Builders create objects under the parent or scene they are given,
 * set anchors and look, and hand back references or a bundle of pointers; no state is kept here.
 * BuildRow and BuildWindow combine the smaller builders. RowRoot and StackRows both work from
 * kRowHeight, so the size of a row and the step between rows change together.
 */
#include "common/quests/windows/QuestWidgets.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/style/Palette.h"

namespace QuillonCommon::Quests::QuestWidgets {

namespace Palette = ::UI::Style::Palette;
using engine::ui::RectTransform;

namespace {

constexpr glm::vec4 kTrack = ::UI::Style::Hex(0x1F2A44);
constexpr glm::vec4 kGreyButton = ::UI::Style::Hex(0x9AA1AE);
constexpr glm::vec4 kCheck = ::UI::Style::Hex(0x2E9E4F);
constexpr glm::vec2 kClaimSize{136.0f, 60.0f};
constexpr float kRowButtonText = 28.0f;

// Anchors on the parent's corners with zero offsets make the rect fill the parent and follow its
// size.
void Stretch(RectTransform& rect) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
}

engine::ui::Image& Sliced(RectTransform& rect, const ::UI::Style::UiStyle& style,
                          const char* sprite, glm::vec4 color) {
    auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
    // The sprite name has to be in the atlas, as the result of the lookup is dereferenced at once.
    image.sprite = *style.Atlas().Find(sprite);
    // Slicing stretches the middle of the sprite and keeps its corners in shape, so one sprite
    // serves rows, panels and check marks.
    image.type = engine::ui::ImageType::Sliced;
    image.color = color;
    // Decoration must not catch the pointer, or it would take drags and taps meant for what lies
    // behind it.
    image.raycastTarget = false;
    return image;
}

// A caption sized for a button narrower than the style's own.
engine::ui::Button& Captioned(engine::ui::Button& button, float fontSize) {
    // A button without a child named "Text" is returned unchanged.
    if (engine::Transform* text = button.transform().Find("Text"))
        text->gameObject().GetComponent<engine::ui::Label>()->fontSize = fontSize;
    return button;
}

}  // namespace

std::string Amount(int amount) {
    return fmt::format("{0}", amount);
}

// Only the first number is clamped: 7 of 5 reads "5/5" and -1 of 5 reads "0/5". The inner max
// keeps the upper bound from falling below zero, since std::clamp is undefined when its bounds are
// reversed.
std::string ProgressOf(int progress, int target) {
    return fmt::format("{0}/{1}", std::clamp(progress, 0, std::max(target, 0)), target);
}

float FillOf(int progress, int target) {
    // A target of zero or less counts as full, which also avoids dividing by zero.
    if (target <= 0) return 1.0f;
    // The casts matter, as 3 / 4 in integers would be 0 instead of 0.75. Progress past the target
    // stays at 1.
    return std::clamp(static_cast<float>(progress) / static_cast<float>(target), 0.0f, 1.0f);
}

RectTransform& Place(RectTransform& parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                     glm::vec2 position) {
    return engine::ui::CreateUiObject(parent, std::move(name), anchor, size, position);
}

UI::MaskableProgress& ProgressBar(RectTransform& parent, std::string name, glm::vec4 fill,
                                  glm::vec2 size, glm::vec2 position) {
    RectTransform& track = Place(parent, std::move(name), {0.0f, 0.0f}, size, position);
    auto& back = track.gameObject().AddComponent<engine::ui::Image>();
    back.color = kTrack;
    back.raycastTarget = false;
    RectTransform& filler = engine::ui::CreateUiObject(track, "Filler");
    // Both anchors lie on the track's left edge and the offsets add no width, so the filler starts
    // empty. The offsets of 3 trim it at top and bottom: a track 34 high holds a filler 28 high.
    filler.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    filler.SetPivot({0.0f, 0.5f});
    filler.SetOffsets({0.0f, 3.0f}, {0.0f, -3.0f});
    auto& bar = filler.gameObject().AddComponent<engine::ui::Image>();
    bar.color = fill;
    bar.raycastTarget = false;
    // Created after the filler, so that the text is drawn over it.
    RectTransform& text = engine::ui::CreateUiObject(track, "Label");
    Stretch(text);
    auto& label = text.gameObject().AddComponent<engine::ui::Label>();
    label.fontSize = 20.0f;
    label.fontStyle = engine::ui::FontStyle::Bold;
    label.color = Palette::LightText;
    label.outlineWidth = 2.0f;
    label.outlineColor = Palette::NumberOutline;
    // Sits on the track and not on the filler, so switching off the component's object hides the
    // whole bar, label included.
    auto& progress = track.gameObject().AddComponent<UI::MaskableProgress>();
    progress.Original = track;
    progress.Filler = filler;
    progress.ScoreLabel = label;
    return progress;
}

void DrawBars(UI::MaskableProgress& normal, UI::MaskableProgress& disabled, int progress,
              int target) {
    const std::string label = ProgressOf(progress, target);
    // Both looks get the same values, so switching between them later needs no redraw.
    for (UI::MaskableProgress* bar : {&normal, &disabled}) {
        bar->DrawProgress(FillOf(progress, target));
        bar->DrawLabel(label);
    }
}

engine::ui::Image& Background(RectTransform& parent, std::string name,
                              const ::UI::Style::UiStyle& style, glm::vec4 color) {
    // Call this before adding the other parts of the same parent, since later siblings are drawn
    // on top.
    RectTransform& rect = engine::ui::CreateUiObject(parent, std::move(name));
    Stretch(rect);
    return Sliced(rect, style, ::UI::Style::UiStyle::kChipSprite, color);
}

RectTransform& CheckMark(RectTransform& parent, const ::UI::Style::UiStyle& style, glm::vec2 size,
                         glm::vec2 position) {
    RectTransform& rect = Place(parent, "CheckMark", {1.0f, 0.5f}, size, position);
    Sliced(rect, style, ::UI::Style::UiStyle::kChipSprite, kCheck);
    auto& label = style.Text(rect, "Text", "Done");
    label.fontStyle = engine::ui::FontStyle::Bold;
    label.color = Palette::LightText;
    label.outlineWidth = 2.0f;
    label.outlineColor = Palette::PrimaryOutline;
    return rect;
}

engine::ui::Button& ClaimButton(RectTransform& parent, std::string name,
                                const ::UI::Style::UiStyle& style, glm::vec2 position) {
    return Captioned(style.MakeButton(parent, std::move(name), "Claim",
                                      ::UI::Style::ButtonKind::Primary, kClaimSize, position),
                     kRowButtonText);
}

engine::ui::Button& DisabledButton(RectTransform& parent, std::string name,
                                   const ::UI::Style::UiStyle& style, glm::vec2 position) {
    engine::ui::Button& button =
        Captioned(style.MakeButton(parent, std::move(name), "Claim",
                                   ::UI::Style::ButtonKind::Secondary, kClaimSize, position),
                  kRowButtonText);
    // Has the caption and size of the real claim button but takes no clicks.
    button.interactable = false;
    // Replaces the colour of the secondary style, so the button looks locked.
    button.gameObject().GetComponent<engine::ui::Image>()->color = kGreyButton;
    return button;
}

engine::ui::Label& RowText(RectTransform& parent, std::string name,
                           const ::UI::Style::UiStyle& style, float size,
                           engine::ui::TextAnchor alignment) {
    // Starts empty; callers set the text when they build or draw.
    engine::ui::Label& label = style.Text(parent, std::move(name), "");
    label.fontSize = size;
    label.alignment = alignment;
    return label;
}

engine::ui::Image& Coin(RectTransform& parent, std::string name, const ::UI::Style::UiStyle& style,
                        bool disabled, glm::vec2 position) {
    engine::ui::Image& coin = style.CoinIcon(parent, std::move(name), 36.0f);
    auto& rect = *coin.gameObject().GetComponent<RectTransform>();
    // Moves the icon to the parent's top right corner, from which `position` is then measured,
    // with negative values leading inwards.
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({1.0f, 1.0f});
    rect.SetAnchoredPosition(position);
    if (disabled) coin.color = Palette::StarEmpty;
    return coin;
}

// Acts on the component's whole object, so children such as a bar's filler and label are switched
// with it.
void SetActive(const engine::Component& component, bool active) {
    component.gameObject().SetActive(active);
}

namespace {

engine::AnimationTrack Track(std::string path, std::string property,
                             std::vector<engine::Keyframe> keys) {
    return {std::move(path), std::move(property), engine::AnimationCurve(std::move(keys))};
}

// The state names must match the ones BaseWindow plays. An empty path means the animator's own
// object, the window root, and "Panel" is the child that BuildWindow creates under that name;
// renaming the child would leave the scale tracks without a target.
engine::AnimatorController WindowController() {
    const std::vector<engine::Keyframe> fadeIn = {{0.0f, 0.0f, 0.0f, 0.0f},
                                                  {0.18f, 1.0f, 0.0f, 0.0f}};
    // Each key starts with its time and value: the scale grows from 0.85 to 1.04 at 0.14, then
    // settles at 1 at 0.22, a little after the fade-in ends at 0.18.
    const std::vector<engine::Keyframe> popIn = {
        {0.0f, 0.85f, 0.0f, 0.0f}, {0.14f, 1.04f, 0.0f, 0.0f}, {0.22f, 1.0f, 0.0f, 0.0f}};
    const std::vector<engine::Keyframe> fadeOut = {{0.0f, 1.0f, 0.0f, 0.0f},
                                                   {0.15f, 0.0f, 0.0f, 0.0f}};
    const std::vector<engine::Keyframe> shrink = {{0.0f, 1.0f, 0.0f, 0.0f},
                                                  {0.15f, 0.9f, 0.0f, 0.0f}};
    engine::AnimatorController controller;
    controller.states = {{"Appear", ""}, {"Disappear", ""}};
    controller.clips = {{"Appear",
                         false,
                         {Track("", "alpha", fadeIn), Track("Panel", "localScale.x", popIn),
                          Track("Panel", "localScale.y", popIn)}},
                        {"Disappear",
                         false,
                         {Track("", "alpha", fadeOut), Track("Panel", "localScale.x", shrink),
                          Track("Panel", "localScale.y", shrink)}}};
    return controller;
}

}  // namespace

WindowParts BuildWindow(RectTransform& parent, const ::UI::Style::UiStyle& style, std::string name,
                        std::string title) {
    WindowParts parts;
    parts.root = &style.WindowRoot(parent, std::move(name), true);
    // The "alpha" tracks drive this group, which fades the root and everything under it together.
    parts.root->gameObject().AddComponent<engine::ui::CanvasGroup>();
    parts.panel = &style.Panel(*parts.root, "Panel", {500.0f, 860.0f});
    // Replaces the fixed height given above: the panel now stretches with the window and leaves 24
    // free at top and bottom. Its width stays 500, as 250 on each side of the centre.
    parts.panel->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    parts.panel->SetOffsets({-250.0f, 24.0f}, {250.0f, -24.0f});
    style.Title(*parts.panel, "Title", std::move(title));
    parts.animator = &parts.root->gameObject().AddComponent<engine::Animator>();
    parts.animator->SetController(WindowController());
    return parts;
}

engine::ui::ScrollRect& ScrollList(RectTransform& panel, float top, float bottom) {
    RectTransform& view = engine::ui::CreateUiObject(panel, "List");
    view.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // `top` and `bottom` are distances kept free inside the panel; `top` is negated because
    // offsets from the upper edge count upwards.
    view.SetOffsets({12.0f, bottom}, {-12.0f, -top});
    // Takes the drags that fall between the rows.
    view.gameObject().AddComponent<engine::ui::Image>().color = glm::vec4(0.0f);
    RectTransform& content = engine::ui::CreateUiObject(view, "Content");
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With anchors and pivot on the top edge, a greater height extends the content downwards and
    // the first row stays in place.
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({0.0f, 0.0f});
    auto& scroll = view.gameObject().AddComponent<engine::ui::ScrollRect>();
    scroll.content = content;
    return scroll;
}

// Places the rows from the top in the order given. They should already be children of the content,
// because the positions are relative to their parent.
void StackRows(engine::ui::ScrollRect& list, const std::vector<engine::Component*>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* rect = rows[i]->gameObject().GetComponent<RectTransform>();
        // Rows are 8 lower than the step between them, so the 4 puts half of that gap above the
        // first row and half below the last.
        rect->SetAnchoredPosition({0.0f, -kRowHeight * static_cast<float>(i) - 4.0f});
    }
    // Set from scratch each time, so a shorter list shrinks the content and an empty one gives it
    // no height.
    list.content.Get()->SetSizeDelta({0.0f, kRowHeight * static_cast<float>(rows.size())});
}

engine::ui::Button& BottomButton(RectTransform& panel, const ::UI::Style::UiStyle& style,
                                 std::string name, std::string text, ::UI::Style::ButtonKind kind,
                                 float width, float x) {
    engine::ui::Button& button = Captioned(
        style.MakeButton(panel, std::move(name), std::move(text), kind, {width, 84.0f}), 30.0f);
    auto& rect = *button.gameObject().GetComponent<RectTransform>();
    // Anchors the button to the middle of the panel's bottom edge, so `x` counts from the centre:
    // -150 lies left of it, 90 right.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetAnchoredPosition({x, 60.0f});
    return button;
}

RectTransform& RowRoot(engine::Scene& scene, std::string name) {
    RectTransform& root = engine::ui::CreateUiObject(scene, std::move(name));
    // Hangs from the top centre of its parent, which is what lets StackRows move it down with a
    // negative y.
    root.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    root.SetPivot({0.5f, 1.0f});
    root.SetSizeDelta({456.0f, kRowHeight - 8.0f});
    return root;
}

// Creates the parts from back to front, backgrounds first. No click handler is attached and no
// look is chosen here; both are left to the row that calls it.
RowParts BuildRow(RectTransform& root, const ::UI::Style::UiStyle& style, std::string claimName,
                  std::string lockedName) {
    using engine::ui::TextAnchor;
    RowParts row;
    Background(root, "Background", style, ::UI::Style::Hex(0xF1DDB0));
    row.disabledBackground =
        &Background(root, "DisabledBackground", style, ::UI::Style::Hex(0xD3D7DF));
    RectTransform& text = Place(root, "Texts", {0.0f, 1.0f}, {300.0f, 60.0f}, {16.0f, -8.0f});
    row.description = &RowText(text, "Description", style, 20.0f, TextAnchor::MiddleLeft);
    row.progress =
        &ProgressBar(root, "Progress", Palette::PrimaryButton, {300.0f, 30.0f}, {16.0f, 16.0f});
    // Has the same size and place as the normal bar, as the row shows one or the other.
    row.disabledProgress = &ProgressBar(root, "DisabledProgress", ::UI::Style::Hex(0x8C93A1),
                                        {300.0f, 30.0f}, {16.0f, 16.0f});
    row.coinIcon = &Coin(root, "CoinIcon", style, false, {-96.0f, -14.0f});
    row.disabledCoinIcon = &Coin(root, "DisabledCoinIcon", style, true, {-96.0f, -14.0f});
    RectTransform& reward = Place(root, "Reward", {1.0f, 1.0f}, {80.0f, 36.0f}, {-12.0f, -14.0f});
    row.rewardLabel = &RowText(reward, "RewardLabel", style, 24.0f, TextAnchor::MiddleLeft);
    row.rewardLabel->fontStyle = engine::ui::FontStyle::Bold;

    const glm::vec2 buttonAt{156.0f, -22.0f};
    row.claimButton = &ClaimButton(root, std::move(claimName), style, buttonAt);
    row.disabledClaimButton = &DisabledButton(root, std::move(lockedName), style, buttonAt);
    row.checkMark = &CheckMark(root, style, {110.0f, 48.0f}, {-12.0f, -26.0f}).gameObject();
    return row;
}

// The true argument takes in labels on inactive objects as well. Labels added later are missed, so
// call this once the whole tree is built.
void DeferNewText(engine::GameObject& root) {
    for (engine::ui::Label* label : root.GetComponentsInChildren<engine::ui::Label>(true))
        label->mayDeferNewText = true;
}

}  // namespace QuillonCommon::Quests::QuestWidgets
