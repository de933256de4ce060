#pragma once
// Hands out new ShowWindowCommands from its factory, for classes that take a
// provider rather than the factory itself.
#include <memory>

#include "engine/di/Inject.h"
#include "ui/windows/commands/factories/ShowWindowCommandFactory.h"

namespace UI::Windows::WindowsController::Commands {

class ShowWindowCommandProvider {
public:
    using Inject = engine::di::Inject<Factories::ShowWindowCommandFactory&>;
    explicit ShowWindowCommandProvider(Factories::ShowWindowCommandFactory& factory)
        : _showWindowCommandFactory(factory) {}

    std::unique_ptr<ShowWindowCommand> Create() const { return _showWindowCommandFactory.Create(); }

private:
    Factories::ShowWindowCommandFactory& _showWindowCommandFactory;
};

}  // namespace UI::Windows::WindowsController::Commands
