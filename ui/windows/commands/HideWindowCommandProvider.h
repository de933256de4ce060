#pragma once
// Hands out new HideWindowCommands from its factory, for classes that take a
// provider rather than the factory itself.
#include <memory>

#include "engine/di/Inject.h"
#include "ui/windows/commands/factories/HideWindowCommandFactory.h"

namespace UI::Windows::WindowsController::Commands {

class HideWindowCommandProvider {
public:
    using Inject = engine::di::Inject<Factories::HideWindowCommandFactory&>;
    explicit HideWindowCommandProvider(Factories::HideWindowCommandFactory& factory)
        : _hideWindowCommandFactory(factory) {}

    std::unique_ptr<HideWindowCommand> Create() const { return _hideWindowCommandFactory.Create(); }

private:
    Factories::HideWindowCommandFactory& _hideWindowCommandFactory;
};

}  // namespace UI::Windows::WindowsController::Commands
