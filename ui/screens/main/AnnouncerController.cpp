/*
 * Answers a completed stage with the win announcer and a haptic tap. The event is static and not
 * tied to one stage, so OnDestroy must unsubscribe or it would go on calling a destroyed
 * component.
 */
#include "ui/screens/main/AnnouncerController.h"

#include "gameplay/haptics/TapticBroker.h"
#include "gameplay/stage/Stage.h"

namespace UI::MainScreen {

void AnnouncerController::Awake() {
    Gameplay::Stage::OnStageCompletedEvent.Subscribe(this,
                                                     &AnnouncerController::OnStageCompletedHandler);
}

void AnnouncerController::OnDestroy() {
    Gameplay::Stage::OnStageCompletedEvent.Unsubscribe(
        this, &AnnouncerController::OnStageCompletedHandler);
}

void AnnouncerController::OnStageCompletedHandler(Gameplay::Stage&) {
    if (BaseAnnouncer* announcer = winAnnouncer.Get()) announcer->Show();
    Gameplay::TapticBroker::Vibrate(Gameplay::TaptickValue::ImpactMedium);
}

}  // namespace UI::MainScreen
