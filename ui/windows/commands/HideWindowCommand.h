#pragma once
// Closes the front window and shows the one below it again. A new command per use,
// made by its factory or provider.
#include "ui/windows/commands/BaseWindowCommand.h"

namespace UI::Windows::WindowsController::Commands {

class HideWindowCommand : public BaseWindowCommand {
public:
    using BaseWindowCommand::BaseWindowCommand;
    void Execute() { WindowsController.HideWindow(); }
};

}  // namespace UI::Windows::WindowsController::Commands
