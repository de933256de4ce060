#include "app/UiSceneInstaller.h"

#include "engine/di/Container.h"
#include "ui/windows/WindowsController.h"
#include "ui/windows/commands/HideWindowCommandProvider.h"
#include "ui/windows/commands/ShowModalWindowCommandProvider.h"
#include "ui/windows/commands/ShowWindowCommandProvider.h"

namespace Installers {

namespace commands = UI::Windows::WindowsController::Commands;

void UiSceneInstaller::InstallBindings(engine::di::Container& container) {
    BindWindowsDependencies(container);
    InstallFactories(container);
}

void UiSceneInstaller::BindWindowsDependencies(engine::di::Container& container) {
    container.Bind<UI::Windows::WindowsController::WindowsController>().AsSingle();
    container.Bind<commands::ShowWindowCommand>().AsSingle();
    container.Bind<commands::HideWindowCommand>().AsSingle();
    container.Bind<commands::ShowModalWindowCommand>().AsSingle();
    container.Bind<commands::ShowWindowCommandProvider>().AsSingle();
    container.Bind<commands::HideWindowCommandProvider>().AsSingle();
    container.Bind<commands::ShowModalWindowCommandProvider>().AsSingle();
}

void UiSceneInstaller::InstallFactories(engine::di::Container& container) {
    container.BindFactory<commands::Factories::HideWindowCommandFactory>();
    container.BindFactory<commands::Factories::ShowWindowCommandFactory>();
    container.BindFactory<commands::Factories::ShowModalWindowCommandFactory>();
}

}  // namespace Installers
