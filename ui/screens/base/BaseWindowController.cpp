/*
 * Forwards showing and hiding to the view, and does nothing once the view is gone.
 */
#include "ui/screens/base/BaseWindowController.h"

namespace UI::Screens::Base {

void BaseWindowController::ShowWindow() {
    if (BaseWindowView* view = baseWindowView.Get()) view->Show();
}

void BaseWindowController::HideWindow() {
    if (BaseWindowView* view = baseWindowView.Get()) view->Hide();
}

}  // namespace UI::Screens::Base
