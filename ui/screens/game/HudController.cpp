/*
 * Passes coin count changes from the player's progress to the HUD view. Initialize subscribes
 * first and then shows the current count without a bounce; later changes go through the handler,
 * which animates them.
 */
#include "ui/screens/game/HudController.h"

#include "gameplay/haptics/TapticBroker.h"

namespace UI::Hud {

void HudController::Initialize() {
    subscribed_ = &progressContainer.Progress();
    subscribed_->OnCoinsCountChangedEvent.Subscribe(this,
                                                    &HudController::OnCoinsCountChangedHandler);
    if (HudView* view = _hudView.Get()) view->InitializeResourceWidgetValue(subscribed_->Coins());
}

void HudController::OnCoinsCountChangedHandler() {
    Gameplay::TapticBroker::Vibrate(Gameplay::TaptickValue::ImpactLight);
    if (HudView* view = _hudView.Get())
        view->UpdateResourceWidgetValue(progressContainer.Progress().Coins());
}

void HudController::Dispose() {
    if (subscribed_)
        subscribed_->OnCoinsCountChangedEvent.Unsubscribe(
            this, &HudController::OnCoinsCountChangedHandler);
    // Cleared so that a second Dispose does nothing.
    subscribed_ = nullptr;
}

}  // namespace UI::Hud
