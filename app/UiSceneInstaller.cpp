#include "app/UiSceneInstaller.h"

#include "engine/di/Container.h"
#include "ui/windows/WindowsController.h"
#include "ui/windows/appupdate/AppUpdateWindowController.h"
#include "ui/windows/commands/HideWindowCommandProvider.h"
#include "ui/windows/commands/ShowModalWindowCommandProvider.h"
#include "ui/windows/commands/ShowWindowCommandProvider.h"
#include "ui/windows/noads/NoAdsWindowController.h"

namespace Installers {

namespace commands = UI::Windows::WindowsController::Commands;
using UI::Windows::AppUpdateWindow::AppUpdateWindowController;
using UI::Windows::AppUpdateWindow::AppUpdateWindowView;
using UI::Windows::NoAdsWindow::NoAdsWindowController;
using UI::Windows::NoAdsWindow::NoAdsWindowView;
using UI::Windows::WindowsController::WindowsController;

void UiSceneInstaller::InstallBindings(engine::di::Container& container) {
    BindWindowsDependencies(container);
    InstallFactories(container);
}

void UiSceneInstaller::BindWindowsDependencies(engine::di::Container& container) {
    container.Bind<AppUpdateWindowView>().FromComponentInHierarchy().AsSingle();
    container.BindInterfacesAndSelfTo<AppUpdateWindowController>().AsSingle().NonLazy();
    container.Bind<NoAdsWindowView>().FromComponentInHierarchy().AsSingle();
    container.BindInterfacesAndSelfTo<NoAdsWindowController>().AsSingle().NonLazy();
    container.Bind<WindowsController>().AsSingle().OnInstantiated(&OnInstantiatedWindowsController);
    container.Bind<commands::ShowWindowCommand>().AsSingle();
    container.Bind<commands::HideWindowCommand>().AsSingle();
    container.Bind<commands::ShowModalWindowCommand>().AsSingle();
    container.Bind<commands::ShowWindowCommandProvider>().AsSingle();
    container.Bind<commands::HideWindowCommandProvider>().AsSingle();
    container.Bind<commands::ShowModalWindowCommandProvider>().AsSingle();
}

void UiSceneInstaller::OnInstantiatedWindowsController(engine::di::Container& container,
                                                       WindowsController& controller) {
    controller.RegisterWindow<AppUpdateWindowController>(
        container.Resolve<AppUpdateWindowController>());
    controller.RegisterWindow<NoAdsWindowController>(container.Resolve<NoAdsWindowController>());
}

void UiSceneInstaller::InstallFactories(engine::di::Container& container) {
    container.BindFactory<commands::Factories::HideWindowCommandFactory>();
    container.BindFactory<commands::Factories::ShowWindowCommandFactory>();
    container.BindFactory<commands::Factories::ShowModalWindowCommandFactory>();
}

}  // namespace Installers
