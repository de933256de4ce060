#pragma once
// What every window command holds: the window manager it acts on.
#include "engine/di/Inject.h"
#include "ui/windows/WindowsController.h"

namespace UI::Windows::WindowsController::Commands {

using Manager = UI::Windows::WindowsController::WindowsController;

class BaseWindowCommand {
public:
    using Inject = engine::di::Inject<Manager&>;
    explicit BaseWindowCommand(Manager& windowsController) : WindowsController(windowsController) {}

protected:
    Manager& WindowsController;
};

}  // namespace UI::Windows::WindowsController::Commands
