#pragma once
// Makes a new ShowModalWindowCommand with the window manager injected; bound as a
// single factory by the Ui scene's installer.
#include "engine/di/Factory.h"
#include "ui/windows/commands/ShowModalWindowCommand.h"

namespace UI::Windows::WindowsController::Commands::Factories {

class ShowModalWindowCommandFactory : public engine::di::Factory<ShowModalWindowCommand> {};

}  // namespace UI::Windows::WindowsController::Commands::Factories
