#include "ui/windows/appupdate/AppUpdateWindowController.h"

namespace UI::Windows::AppUpdateWindow {

void AppUpdateWindowController::Initialize() {
    if (AppUpdateWindowView* view = windowView.Get())
        view->UpdateApplication.Subscribe(this, &AppUpdateWindowController::OnUpdateApplication);
}

void AppUpdateWindowController::Dispose() {
    if (AppUpdateWindowView* view = windowView.Get())
        view->UpdateApplication.Unsubscribe(this, &AppUpdateWindowController::OnUpdateApplication);
}

void AppUpdateWindowController::OnUpdateApplication() {
    // An address the system cannot open is its own to report; the window stays either way.
    urlOpener.Open(versionComparerSettings.GetStoreUrl());
}

}  // namespace UI::Windows::AppUpdateWindow
