/*
 * Builds the restart window's objects in code, draws its art into pixel images and switches the
 * window between two states: a timed offer to continue, or a smile with no offer. Create assembles
 * the tree while the root is inactive, fills in the view's references and returns it; Awake then
 * subscribes to the buttons and the timer. Clicks are passed on as two events, restart and
 * continue, and the view itself decides nothing about ads or levels. EnableAdsReadyState is where
 * the state changes, called with the availability of an ad, or with false when the timer ends.
 */
#include "ui/screens/restart/RestartWindowView.h"

#include <memory>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Paint.h"
#include "engine/ui/Sprite.h"
#include "ui/screens/restart/PanelFit.h"
#include "ui/style/Palette.h"
#include "ui/style/UiStyle.h"

namespace Windows::RestartWindow {
namespace {

namespace paint = engine::ui::paint;
using engine::ui::RectTransform;
using UI::Style::Hex;
using UI::Style::UiStyle;
using UI::Style::Palette::PanelText;

constexpr int kRingPixels = 320;
constexpr float kRingThickness = 30.0f;
constexpr glm::vec4 kRingTrack = Hex(0xD9CDB0);
constexpr glm::vec4 kRingFill = Hex(0x2F4AA8);
constexpr glm::vec4 kSmileFace = Hex(0xF5B82E);
constexpr glm::vec4 kSmileLines = Hex(0x5C3A05);

// Art drawn at twice the reference size, as the style's, so it stays sharp on big screens.
engine::ui::Sprite Sprite(std::string name, engine::render::Image pixels) {
    engine::ui::Sprite sprite = engine::ui::Sprite::FromImage(
        std::move(name), std::make_shared<const engine::render::Image>(std::move(pixels)));
    // Two pixels to a unit: the 300-pixel smile comes to 150 units, the width of its rect.
    sprite.pixelsPerUnit = 2.0f;
    return sprite;
}

// All measures are fractions of the size, so the face scales as a whole: at 300 the head has a
// radius of 144 and the eyes sit at (105, 114) and (195, 114).
engine::render::Image SmileFace(int size) {
    engine::render::Image image = paint::Blank(size, size);
    const float s = static_cast<float>(size);
    const glm::vec2 centre(s * 0.5f);
    paint::FillCircle(image, centre, s * 0.48f, kSmileFace);
    paint::FillCircle(image, {s * 0.35f, s * 0.38f}, s * 0.06f, kSmileLines);
    paint::FillCircle(image, {s * 0.65f, s * 0.38f}, s * 0.06f, kSmileLines);
    // The mouth: a lower arc of short strokes (image rows run downwards).
    constexpr int kSegments = 12;
    const float radius = s * 0.24f;
    for (int i = 0; i < kSegments; ++i) {
        // The twelve strokes run from 0.2 to 2.94 radians, almost evenly either side of straight
        // down, as sine is positive there and y grows downwards. Each stroke ends at the angle
        // where the next begins, so the mouth has no gaps.
        const float a0 = 0.2f + 2.74f * static_cast<float>(i) / kSegments;
        const float a1 = 0.2f + 2.74f * static_cast<float>(i + 1) / kSegments;
        const glm::vec2 middle{s * 0.5f, s * 0.52f};
        paint::StrokeLine(image, middle + radius * glm::vec2(std::cos(a0), std::sin(a0)),
                          middle + radius * glm::vec2(std::cos(a1), std::sin(a1)), s * 0.05f,
                          kSmileLines);
    }
    return image;
}

RectTransform& Box(RectTransform& panel, std::string name) {
    RectTransform& box = engine::ui::CreateUiObject(panel, std::move(name));
    // Anchors on the parent's opposite corners with zero offsets make the box cover its parent and
    // follow its size.
    box.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    box.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    return box;
}

engine::ui::Label& BoldText(RectTransform& rect, float size, glm::vec4 color) {
    auto& label = rect.gameObject().AddComponent<engine::ui::Label>();
    label.fontSize = size;
    label.fontStyle = engine::ui::FontStyle::Bold;
    label.color = color;
    // Text takes no taps, so it does not block the button it lies on.
    label.raycastTarget = false;
    return label;
}

// The countdown: a pale track, the ring that empties over it, and the
// seconds in its middle; the whole ring is a button.
TimerCircle& BuildTimer(RectTransform& box, glm::vec2 position) {
    RectTransform& rect =
        UiStyle::Centred(box, RestartWindowView::kTimerCircleName, {140, 140}, position);
    auto& track = rect.gameObject().AddComponent<engine::ui::Image>();
    track.sprite = Sprite("RingTrack", paint::Ring(kRingPixels, kRingThickness));
    track.color = kRingTrack;
    rect.gameObject().AddComponent<engine::ui::Button>();
    // Being a child, the fill is drawn over the track; both rings have the same pixel size and
    // thickness, so they line up.
    RectTransform& fillRect = Box(rect, "Fill");
    auto& fill = fillRect.gameObject().AddComponent<engine::ui::Image>();
    fill.sprite = Sprite("Ring", paint::Ring(kRingPixels, kRingThickness));
    fill.color = kRingFill;
    // Shown as a sector measured from the top, so lowering the fill amount empties the ring around
    // its centre.
    fill.type = engine::ui::ImageType::Filled;
    fill.fillMethod = engine::ui::FillMethod::Radial360;
    fill.fillOrigin = engine::ui::FillOrigin::Top;
    fill.raycastTarget = false;
    RectTransform& textRect = Box(rect, "Seconds");
    engine::ui::Label& seconds = BoldText(textRect, 64.0f, PanelText);
    auto& timer = rect.gameObject().AddComponent<TimerCircle>();
    timer._image = &fill;
    timer._text = &seconds;
    return timer;
}

// A play mark at the button's left says that continuing plays a video.
void AddVideoCue(engine::ui::Button& button) {
    auto* rect = button.gameObject().GetComponent<RectTransform>();
    RectTransform& badge = engine::ui::CreateUiObject(*rect, "VideoCue");
    badge.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    badge.SetSizeDelta({48, 48});
    badge.SetAnchoredPosition({46, 6});
    auto& disc = badge.gameObject().AddComponent<engine::ui::Image>();
    disc.sprite = Sprite("VideoDisc", paint::Circle(96));
    disc.color = UI::Style::Palette::LightText;
    disc.raycastTarget = false;
    RectTransform& play = Box(badge, "Play");
    // In the 48-unit badge these insets leave a 28 by 28 arrow, 2 units right of centre.
    play.SetOffsets({12, 10}, {-8, -10});
    auto& arrow = play.gameObject().AddComponent<engine::ui::Image>();
    arrow.sprite = Sprite("VideoPlay", paint::Arrow(64, paint::Direction::Right));
    arrow.color = UI::Style::Palette::PrimaryButton;
    arrow.raycastTarget = false;
    // The caption moves right of the mark, keeping the style's lift above the lip.
    if (engine::Transform* caption = rect->transform().Find("Text"))
        if (auto* captionRect = caption->gameObject().GetComponent<RectTransform>())
            captionRect->SetOffsets({60.0f, 14.0f}, {0.0f, 0.0f});
}

}  // namespace

RestartWindowView& RestartWindowView::Create(RectTransform& parent,
                                             const UI::Style::UiStyle& style) {
    // Built hidden, so the view wakes (and wires its buttons) once its fields are set.
    RectTransform& root = style.WindowRoot(parent, kObjectName, true);
    root.gameObject().SetActive(false);
    RectTransform& panel = style.Panel(root, "Panel", {460, 700});
    panel.gameObject().AddComponent<PanelFit>();
    style.Title(panel, "Title", "Missed!");

    RectTransform& headerRect = UiStyle::Centred(panel, "Header", {420, 130}, {0, 180});
    engine::ui::Label& headerLabel = BoldText(headerRect, 52.0f, PanelText);

    RectTransform& ready = Box(panel, "AdsReadyBox");
    TimerCircle& timer = BuildTimer(ready, {0, 30});
    RectTransform& offerRect = UiStyle::Centred(ready, "Offer", {420, 40}, {0, -75});
    style.Text(offerRect, "Text", "Watch a video to go on");
    engine::ui::Button& proceed =
        style.MakeButton(ready, kContinueButtonName, "Continue", UI::Style::ButtonKind::Primary,
                         {320, 100}, {0, -150});
    AddVideoCue(proceed);

    RectTransform& none = Box(panel, "NoAdsBox");
    RectTransform& noneText = UiStyle::Centred(none, "Text", {420, 40}, {0, -100});
    style.Text(noneText, "Text", "Have another go!");
    // Hangs on the panel, not in the no-ads box, so it has to be switched separately. It shares
    // its place with the timer, and EnableAdsReadyState shows one or the other.
    RectTransform& smileRect = UiStyle::Centred(panel, "SmileImage", {150, 150}, {0, 30});
    auto& smile = smileRect.gameObject().AddComponent<engine::ui::Image>();
    smile.sprite = Sprite("Smile", SmileFace(300));
    smile.raycastTarget = false;

    // On the panel itself, so it stays in both states. It spans -310 to -220, clear of the
    // continue button's lower edge at -200.
    engine::ui::Button& restart =
        style.MakeButton(panel, kRestartButtonName, "Restart", UI::Style::ButtonKind::Secondary,
                         {280, 90}, {0, -265});

    auto& view = root.gameObject().AddComponent<RestartWindowView>();
    view.header = &headerLabel;
    view.adsReadyBox = &ready.gameObject();
    view.noAdsBox = &none.gameObject();
    view.smileImage = &smile;
    view.restartButtons = {&restart};
    view.continueButton = &proceed;
    view.timerCircle = &timer;
    return view;
}

void RestartWindowView::Awake() {
    for (const auto& ref : restartButtons)
        if (engine::ui::Button* button = ref.Get())
            button->onClick.Subscribe(this, &RestartWindowView::RestartButtonClick);
    if (engine::ui::Button* button = continueButton.Get())
        button->onClick.Subscribe(this, &RestartWindowView::ContinueButtonClick);
    // Tapping the ring counts as tapping Continue.
    if (TimerCircle* timer = timerCircle.Get())
        timer->OnTimerButtonClickedEvent.Subscribe(this, &RestartWindowView::ContinueButtonClick);
}

void RestartWindowView::OnDestroy() {
    for (const auto& ref : restartButtons)
        if (engine::ui::Button* button = ref.Get())
            button->onClick.Unsubscribe(this, &RestartWindowView::RestartButtonClick);
    if (engine::ui::Button* button = continueButton.Get())
        button->onClick.Unsubscribe(this, &RestartWindowView::ContinueButtonClick);
    if (TimerCircle* timer = timerCircle.Get())
        timer->OnTimerButtonClickedEvent.Unsubscribe(this, &RestartWindowView::ContinueButtonClick);
}

void RestartWindowView::SetProgress(int progress) {
    // fmt::runtime puts the check of the format off to run time, so a broken kProgressFormat
    // throws here instead of failing to compile. A progress of 42 gives 42% with COMPLETED on the
    // next line.
    if (engine::ui::Label* label = header.Get())
        label->text = fmt::format(fmt::runtime(kProgressFormat), progress);
}

void RestartWindowView::EnableAdsReadyState(bool isRewardedAvailable) {
    const bool offer = isRewardedAvailable;
    if (engine::ui::Image* smile = smileImage.Get()) smile->gameObject().SetActive(!offer);
    if (engine::GameObject* box = noAdsBox.Get()) box->SetActive(!offer);
    TimerCircle* timer = timerCircle.Get();
    if (timer) timer->gameObject().SetActive(offer);
    if (engine::GameObject* box = adsReadyBox.Get()) box->SetActive(offer);
    if (!offer) return;
    // ContinueButtonClick may have turned it off during the last offer, so a new offer has to turn
    // it on again.
    if (engine::ui::Button* button = continueButton.Get()) button->interactable = true;
    // The countdown begins only once the timer and its box have been switched on, and lasts 5
    // seconds by default.
    if (timer)
        timer->StartTimer(static_cast<float>(timerWaitTime), [this] { OnTimerEndHandler(); });
}

void RestartWindowView::OnTimerEndHandler() {
    // The offer lapses but the window stays, with restart as the remaining choice. Passing false
    // returns before the timer is started, so this does not loop.
    EnableAdsReadyState(false);
}

void RestartWindowView::RestartButtonClick() {
    RestartButtonListener();
}

void RestartWindowView::ContinueButtonClick() {
    // Switched off before the event goes out, so the button cannot ask twice for the same offer.
    if (engine::ui::Button* button = continueButton.Get()) button->interactable = false;
    ContinueButtonListener();
}

// Raises the same event as the restart button, so listeners cannot tell the two apart.
void RestartWindowView::OnPointerClick(const engine::PointerEvent&) {
    RestartButtonListener();
}

}  // namespace Windows::RestartWindow
