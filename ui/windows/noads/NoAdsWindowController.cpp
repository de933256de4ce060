/*
 * Subscribes to the view's Close event and answers it with a freshly made hide command.
 */
#include "ui/windows/noads/NoAdsWindowController.h"

namespace UI::Windows::NoAdsWindow {

void NoAdsWindowController::Initialize() {
    if (NoAdsWindowView* view = windowView.Get())
        view->Close.Subscribe(this, &NoAdsWindowController::WindowViewOnClose);
}

void NoAdsWindowController::Dispose() {
    if (NoAdsWindowView* view = windowView.Get())
        view->Close.Unsubscribe(this, &NoAdsWindowController::WindowViewOnClose);
}

void NoAdsWindowController::WindowViewOnClose() {
    // The command closes whichever window is on top of the stack; the temporary owner deletes it
    // once Execute returns.
    hideWindowCommandProvider.Create()->Execute();
}

}  // namespace UI::Windows::NoAdsWindow
