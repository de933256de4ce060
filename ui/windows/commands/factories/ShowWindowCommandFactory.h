#pragma once
// Makes a new ShowWindowCommand with the window manager injected; bound as a
// single factory by the Ui scene's installer.
#include "engine/di/Factory.h"
#include "ui/windows/commands/ShowWindowCommand.h"

namespace UI::Windows::WindowsController::Commands::Factories {

class ShowWindowCommandFactory : public engine::di::Factory<ShowWindowCommand> {};

}  // namespace UI::Windows::WindowsController::Commands::Factories
