#pragma once
// Opens the main screen when the Ui scene starts, as the bottom of the
// window stack.
#include "engine/core/Component.h"
#include "engine/di/Injectable.h"
#include "ui/windows/commands/factories/ShowWindowCommandFactory.h"

namespace Core::Scenes {

class UiSceneController final : public engine::Component,
                                public engine::di::Injectable<UiSceneController> {
public:
    void Construct(
        UI::Windows::WindowsController::Commands::Factories::ShowWindowCommandFactory& factory);
    void Start() override;

private:
    UI::Windows::WindowsController::Commands::Factories::ShowWindowCommandFactory*
        showWindowCommandFactory = nullptr;
};

}  // namespace Core::Scenes
