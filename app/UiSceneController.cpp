#include "app/UiSceneController.h"

#include "ui/screens/main/MainScreenWindowController.h"
#include "ui/windows/appupdate/AppUpdateWindowController.h"

namespace Core::Scenes {

void UiSceneController::Construct(
    ShowWindowCommandFactory& showWindowCommandFactory,
    AppVersionComparer::AppVersionComparerService& versionComparerService,
    ShowModalWindowCommandProvider& showModalWindowCommandProvider) {
    this->showWindowCommandFactory = &showWindowCommandFactory;
    this->versionComparerService = &versionComparerService;
    this->showModalWindowCommandProvider = &showModalWindowCommandProvider;
}

void UiSceneController::Start() {
    // Not injected: the scene was built without its container.
    if (!showWindowCommandFactory) return;
    showWindowCommandFactory->Create()->Execute<UI::MainScreen::MainScreenWindowController>();
    // A version that cannot be read keeps the game playable rather than locked behind the window.
    if (versionComparerService->ShouldOpenUpdateWindow())
        showModalWindowCommandProvider->Create()
            ->Execute<UI::Windows::AppUpdateWindow::AppUpdateWindowController>();
}

}  // namespace Core::Scenes
