#pragma once
// Opens the given window in place of the front window. A new command per use,
// made by its factory or provider.
#include "ui/windows/commands/BaseWindowCommand.h"

namespace UI::Windows::WindowsController::Commands {

class ShowWindowCommand : public BaseWindowCommand {
public:
    using BaseWindowCommand::BaseWindowCommand;
    template <class T>
    void Execute() {
        WindowsController.ShowWindow<T>();
    }
};

}  // namespace UI::Windows::WindowsController::Commands
