#pragma once
// Makes a new HideWindowCommand with the window manager injected; bound as a
// single factory by the Ui scene's installer.
#include "engine/di/Factory.h"
#include "ui/windows/commands/HideWindowCommand.h"

namespace UI::Windows::WindowsController::Commands::Factories {

class HideWindowCommandFactory : public engine::di::Factory<HideWindowCommand> {};

}  // namespace UI::Windows::WindowsController::Commands::Factories
