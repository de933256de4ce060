#pragma once
// Opens the given window over the front window, which stays visible. A new command per use,
// made by its factory or provider.
#include "ui/windows/commands/BaseWindowCommand.h"

namespace UI::Windows::WindowsController::Commands {

class ShowModalWindowCommand : public BaseWindowCommand {
public:
    using BaseWindowCommand::BaseWindowCommand;
    template <class T>
    void Execute() {
        WindowsController.ShowModalWindow<T>();
    }
};

}  // namespace UI::Windows::WindowsController::Commands
