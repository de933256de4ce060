#include "app/UiSceneInstaller.h"

#include "app/UiSceneController.h"
#include "engine/di/Container.h"
#include "ui/screens/main/MainScreenWindowController.h"
#include "ui/screens/restart/RestartWindowController.h"
#include "ui/screens/victory/VictoryWindowController.h"
#include "ui/windows/WindowsController.h"
#include "ui/windows/appupdate/AppUpdateWindowController.h"
#include "ui/windows/commands/HideWindowCommandProvider.h"
#include "ui/windows/commands/ShowModalWindowCommandProvider.h"
#include "ui/windows/commands/ShowWindowCommandProvider.h"
#include "ui/windows/noads/NoAdsWindowController.h"
#include "ui/windows/shop/ShopWindowController.h"

namespace Installers {

namespace commands = UI::Windows::WindowsController::Commands;
using UI::Windows::AppUpdateWindow::AppUpdateWindowController;
using UI::Windows::AppUpdateWindow::AppUpdateWindowView;
using UI::Windows::NoAdsWindow::NoAdsWindowController;
using UI::Windows::NoAdsWindow::NoAdsWindowView;
using UI::Windows::Shop::ShopWindowController;
using UI::Windows::Shop::ShopWindowView;
using UI::Windows::WindowsController::WindowsController;

void UiSceneInstaller::InstallBindings(engine::di::Container& container) {
    BindWindowsDependencies(container);
    InstallFactories(container);
}

void UiSceneInstaller::BindWindowsDependencies(engine::di::Container& container) const {
    using UI::MainScreen::MainScreenWindowController;
    using Windows::RestartWindow::RestartWindowController;
    using Windows::VictoryWindow::VictoryWindowController;
    if (levels_) {
        container.Bind<UI::MainScreen::MainScreenWindowView>().FromComponentInHierarchy();
        container.Bind<UI::MainScreen::MainScreenWindowModel>().AsSingle();
        container.BindInterfacesAndSelfTo<MainScreenWindowController>().AsSingle().NonLazy();
        container.Bind<Windows::VictoryWindow::VictoryWindowView>().FromComponentInHierarchy();
        container.BindInterfacesAndSelfTo<VictoryWindowController>().AsSingle().NonLazy();
        container.Bind<Windows::RestartWindow::RestartWindowView>().FromComponentInHierarchy();
        container.BindInterfacesAndSelfTo<RestartWindowController>().AsSingle().NonLazy();
    }
    if (shop_) {
        container.Bind<ShopWindowView>().FromComponentInHierarchy();
        container.BindInterfacesAndSelfTo<ShopWindowController>().AsSingle().NonLazy();
    }
    container.Bind<AppUpdateWindowView>().FromComponentInHierarchy().AsSingle();
    container.BindInterfacesAndSelfTo<AppUpdateWindowController>().AsSingle().NonLazy();
    container.Bind<NoAdsWindowView>().FromComponentInHierarchy().AsSingle();
    container.BindInterfacesAndSelfTo<NoAdsWindowController>().AsSingle().NonLazy();
    container.Bind<WindowsController>()
        .OnInstantiated([levels = levels_, shop = shop_](engine::di::Container& c,
                                                         WindowsController& controller) {
            OnInstantiatedWindowsController(c, controller, levels, shop);
        })
        .AsSingle();
    container.Bind<commands::ShowWindowCommand>().AsSingle();
    container.Bind<commands::HideWindowCommand>().AsSingle();
    container.Bind<commands::ShowModalWindowCommand>().AsSingle();
    container.Bind<commands::ShowWindowCommandProvider>().AsSingle();
    container.Bind<commands::HideWindowCommandProvider>().AsSingle();
    container.Bind<commands::ShowModalWindowCommandProvider>().AsSingle();
    if (levels_) container.Bind<Core::Scenes::UiSceneController>().FromComponentInHierarchy();
}

void UiSceneInstaller::OnInstantiatedWindowsController(engine::di::Container& container,
                                                       WindowsController& controller, bool levels,
                                                       bool shop) {
    if (levels) {
        using UI::MainScreen::MainScreenWindowController;
        using Windows::RestartWindow::RestartWindowController;
        using Windows::VictoryWindow::VictoryWindowController;
        controller.RegisterWindow<RestartWindowController>(
            container.Resolve<RestartWindowController>());
        controller.RegisterWindow<VictoryWindowController>(
            container.Resolve<VictoryWindowController>());
        controller.RegisterWindow<MainScreenWindowController>(
            container.Resolve<MainScreenWindowController>());
    }
    if (shop)
        controller.RegisterWindow<ShopWindowController>(container.Resolve<ShopWindowController>());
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
