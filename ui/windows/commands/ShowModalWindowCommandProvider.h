#pragma once
// Hands out new ShowModalWindowCommands from its factory, for classes that take a
// provider rather than the factory itself.
#include <memory>

#include "engine/di/Inject.h"
#include "ui/windows/commands/factories/ShowModalWindowCommandFactory.h"

namespace UI::Windows::WindowsController::Commands {

class ShowModalWindowCommandProvider {
public:
    using Inject = engine::di::Inject<Factories::ShowModalWindowCommandFactory&>;
    explicit ShowModalWindowCommandProvider(Factories::ShowModalWindowCommandFactory& factory)
        : showModalWindowCommandFactory(factory) {}

    std::unique_ptr<ShowModalWindowCommand> Create() const {
        return showModalWindowCommandFactory.Create();
    }

private:
    Factories::ShowModalWindowCommandFactory& showModalWindowCommandFactory;
};

}  // namespace UI::Windows::WindowsController::Commands
