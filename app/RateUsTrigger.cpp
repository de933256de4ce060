/*
 * Marks a completed level as pending, then checks every tick until the main screen is the only
 * open window.
 */
#include "app/RateUsTrigger.h"

#include "ui/screens/main/MainScreenWindowController.h"

namespace Core::Controllers {

void RateUsTrigger::Initialize() {
    levelEvents_.OnLevelCompletedEvent().Subscribe(this, &RateUsTrigger::OnLevelCompleted);
}

void RateUsTrigger::Dispose() {
    if (levelOwner_)
        levelEvents_.OnLevelCompletedEvent().Unsubscribe(this, &RateUsTrigger::OnLevelCompleted);
}

void RateUsTrigger::Tick() {
    if (!pending_) return;
    const auto& opened = windows_.OpenedWindows();
    // The size test comes first, so front() is not called on an empty list.
    if (opened.size() != 1 ||
        !dynamic_cast<const UI::MainScreen::MainScreenWindowController*>(opened.front()))
        return;
    // Several completions during the wait still lead to one request.
    pending_ = false;
    rateUs_.ShowRateWindow();
}

}  // namespace Core::Controllers
