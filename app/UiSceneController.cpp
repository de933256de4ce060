#include "app/UiSceneController.h"

#include "ui/screens/main/MainScreenWindowController.h"

namespace Core::Scenes {

void UiSceneController::Construct(
    UI::Windows::WindowsController::Commands::Factories::ShowWindowCommandFactory& factory) {
    showWindowCommandFactory = &factory;
}

void UiSceneController::Start() {
    if (showWindowCommandFactory)
        showWindowCommandFactory->Create()->Execute<UI::MainScreen::MainScreenWindowController>();
}

}  // namespace Core::Scenes
