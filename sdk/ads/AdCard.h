#pragma once
// The full-screen advertisement the stand-in shows in place of a network's
// creative: an "Advertisement" title, a countdown, and a close button that
// appears only when the stand-in offers it. It covers the whole window and
// takes every pointer, as a real full-screen ad does. Its objects live in the
// scene that survives loads and go with the card.
#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

namespace engine {
class Engine;
}

namespace sdk {

enum class AdKind { Interstitial, Rewarded };

class AdCard {
public:
    static constexpr std::string_view kCardName = "AdCard";
    static constexpr std::string_view kCloseButtonName = "AdCloseButton";
    static constexpr std::string_view kCountdownName = "AdCountdown";
    static constexpr int kSortOrder = 30000;

    AdCard(engine::Engine& engine, AdKind kind);
    ~AdCard();
    AdCard(const AdCard&) = delete;
    AdCard& operator=(const AdCard&) = delete;

    // Whole seconds left, rounded up; the countdown goes away at zero.
    void SetSecondsLeft(float seconds);
    // Shows the close button; a click on it calls `onClose`.
    void OfferClose(std::function<void()> onClose);

private:
    engine::Engine& engine_;
    AdKind kind_;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> countdownPanel_;
    engine::Ref<engine::ui::Label> countdown_;
    engine::Ref<engine::GameObject> close_;
    std::function<void()> onClose_;
};

}  // namespace sdk
