/*
 * Ties analytics sessions and saving to focus changes, subscribing before the first session starts
 * and unsubscribing before the final save.
 */
#include "app/AppController.h"

namespace Core::Controllers {

void AppController::Initialize() {
    monoEventsBroadcaster_.ApplicationFocus.Subscribe(this, &AppController::OnApplicationFocus);
    gameAnalytics_.Init();
    gameAnalytics_.StartSession();
}

void AppController::OnApplicationFocus(bool hasFocus) {
    hasFocus_ = hasFocus;
    if (hasFocus) {
        gameAnalytics_.StartSession();
        return;
    }
    gameAnalytics_.EndSession();
    dataContainer_.Save();
}

void AppController::Dispose() {
    monoEventsBroadcaster_.ApplicationFocus.Unsubscribe(this, &AppController::OnApplicationFocus);
    // After a focus loss the session has already been ended, so it is not ended twice.
    if (hasFocus_) gameAnalytics_.EndSession();
    dataContainer_.Save();
}

}  // namespace Core::Controllers
