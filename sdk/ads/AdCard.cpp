/*
 * Builds the advertisement's objects once in the constructor and afterwards only changes their
 * text and visibility. The card keeps engine references to the parts it needs later and checks
 * each before use, since the objects could go before it does. The owner drives it: SetSecondsLeft
 * as time passes, then OfferClose when the user may leave. The destructor removes the overlay.
 */
#include "sdk/ads/AdCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "sdk/ads/AdWidgets.h"

namespace sdk {
namespace {

constexpr glm::vec4 kBackdrop{0.07f, 0.08f, 0.12f, 1.0f};
constexpr glm::vec4 kCreative{0.96f, 0.55f, 0.18f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kCloseColor{0.92f, 0.92f, 0.94f, 1.0f};
constexpr glm::vec4 kCloseMark{0.10f, 0.10f, 0.14f, 1.0f};

}  // namespace

AdCard::AdCard(engine::Engine& engine, AdKind kind) : engine_(engine), kind_(kind) {
    using namespace ad_widgets;
    engine::ui::RectTransform& canvas = OverlayCanvas(engine, "AdCanvas", kSortOrder);
    root_ = &canvas.gameObject();

    engine::ui::RectTransform& card = engine::ui::CreateUiObject(canvas, std::string(kCardName));
    // Anchors on opposite corners with no extra size stretch the card over the whole canvas.
    card.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    card.SetSizeDelta({0.0f, 0.0f});
    card.gameObject().AddComponent<engine::ui::Image>().color = kBackdrop;

    engine::ui::RectTransform& title =
        Panel(card, "AdTitle", {0.5f, 1.0f}, {0.0f, -110.0f}, {500.0f, 70.0f}, kBackdrop);
    Caption(title, "Text", "Advertisement", 44.0f, kWhite, true);

    // Sized, with the countdown below it, to leave both clear on the squattest screen (600 x 800).
    engine::ui::RectTransform& creative =
        Panel(card, "AdCreative", {0.5f, 0.5f}, {0.0f, 0.0f}, {340.0f, 340.0f}, kCreative);
    Caption(creative, "Text", kind == AdKind::Rewarded ? "Rewarded video" : "Interstitial", 38.0f,
            kWhite, true);

    engine::ui::RectTransform& countdown = Panel(card, std::string(kCountdownName), {0.5f, 0.0f},
                                                 {0.0f, 120.0f}, {400.0f, 60.0f}, kBackdrop);
    countdownPanel_ = &countdown.gameObject();
    countdown_ = &Caption(countdown, "Text", "", 32.0f, kWhite, false);

    engine::ui::RectTransform& close = Panel(card, std::string(kCloseButtonName), {1.0f, 1.0f},
                                             {-24.0f, -24.0f}, {76.0f, 76.0f}, kCloseColor);
    Caption(close, "Text", "X", 40.0f, kCloseMark, true);
    // The handler holds this card's address, so the card must stay where it was built; the deleted
    // copy operations rule out moving it too.
    close.gameObject().AddComponent<engine::ui::Button>().onClick.Subscribe([this] {
        // A copy: closing destroys this card, and the call with it.
        if (auto onClose = onClose_) onClose();
    });
    close.gameObject().SetActive(false);
    close_ = &close.gameObject();
}

AdCard::~AdCard() {
    ad_widgets::RemoveOverlay(engine_, root_.Get());
}

void AdCard::SetSecondsLeft(float seconds) {
    engine::ui::Label* label = countdown_.Get();
    if (!label) return;
    // Rounding up shows 5 for 4.2 seconds and still 1 for 0.1, so zero comes only when the time
    // has run out. The max turns a negative rest into zero.
    const int whole = static_cast<int>(std::ceil(std::max(seconds, 0.0f)));
    if (whole == 0) {
        // Nothing here shows the panel again: a later positive value would change only the hidden
        // text.
        if (engine::GameObject* panel = countdownPanel_.Get()) panel->SetActive(false);
        return;
    }
    label->text = kind_ == AdKind::Rewarded ? fmt::format("Reward in {}", whole)
                                            : fmt::format("Closes in {}", whole);
}

void AdCard::OfferClose(std::function<void()> onClose) {
    // Stored before the button appears, so a click finds its handler.
    onClose_ = std::move(onClose);
    if (engine::GameObject* close = close_.Get()) close->SetActive(true);
}

}  // namespace sdk
