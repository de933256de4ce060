/*
 * Fills the scene's container in one pass without resolving anything. The callback given with
 * WindowsController runs later, when that object is made, and resolves each window controller in
 * order to register it. The same two flags choose what is bound and what is registered, so the two
 * lists must change together: a window registered but not bound could not be resolved. The result
 * is two windows without levels, six with them, and seven with the shop as well.
 */
#include "app/UiSceneInstaller.h"

#include "app/QuestEventsListener.h"
#include "app/ResourceWidgetDataProvider.h"
#include "app/UiSceneController.h"
#include "engine/di/Container.h"
#include "ui/screens/game/GameScreenWindowController.h"
#include "ui/screens/game/HudController.h"
#include "ui/screens/game/HudView.h"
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
    BindHudDependencies(container);
    InstallFactories(container);
    // Tied to levels like the game's windows; a one-stage run gets no listener.
    if (levels_) container.BindInterfacesAndSelfTo<app::QuestEventsListener>().AsSingle().NonLazy();
}

void UiSceneInstaller::BindWindowsDependencies(engine::di::Container& container) const {
    using UI::GameScreen::GameScreenWindowController;
    using UI::MainScreen::MainScreenWindowController;
    using Windows::RestartWindow::RestartWindowController;
    using Windows::VictoryWindow::VictoryWindowController;
    // Outside the levels check, like the no-ads pair below, because the callback registers these
    // two windows in every mode.
    container.Bind<AppUpdateWindowView>().FromComponentInHierarchy().AsSingle();
    container.BindInterfacesAndSelfTo<AppUpdateWindowController>().AsSingle().NonLazy();
    // Each of the four windows gets a view from the scene, a single model and a controller made at
    // build time. A window added here also needs its RegisterWindow call under the same flag.
    if (levels_) {
        container.Bind<UI::MainScreen::MainScreenWindowView>().FromComponentInHierarchy();
        container.Bind<UI::MainScreen::MainScreenWindowModel>().AsSingle();
        container.BindInterfacesAndSelfTo<MainScreenWindowController>().AsSingle().NonLazy();
        container.Bind<UI::GameScreen::GameScreenWindowView>().FromComponentInHierarchy();
        container.Bind<UI::GameScreen::GameScreenWindowModel>().AsSingle();
        container.BindInterfacesAndSelfTo<GameScreenWindowController>().AsSingle().NonLazy();
        container.Bind<Windows::VictoryWindow::VictoryWindowView>().FromComponentInHierarchy();
        container.Bind<Windows::VictoryWindow::VictoryWindowModel>().AsSingle();
        container.BindInterfacesAndSelfTo<VictoryWindowController>().AsSingle().NonLazy();
        container.Bind<Windows::RestartWindow::RestartWindowView>().FromComponentInHierarchy();
        container.Bind<Windows::RestartWindow::RestartWindowModel>().AsSingle();
        container.BindInterfacesAndSelfTo<RestartWindowController>().AsSingle().NonLazy();
    }
    // The constructor has already joined this flag with levels: built with levels false and shop
    // true, shop_ is false, and the shop is neither bound nor registered.
    if (shop_) {
        container.Bind<ShopWindowView>().FromComponentInHierarchy();
        container.BindInterfacesAndSelfTo<ShopWindowController>().AsSingle().NonLazy();
    }
    container.Bind<NoAdsWindowView>().FromComponentInHierarchy().AsSingle();
    container.BindInterfacesAndSelfTo<NoAdsWindowController>().AsSingle().NonLazy();
    // Not marked NonLazy, unlike the window controllers, so it is not this binding that forces it
    // to be made during the build.
    container.Bind<WindowsController>()
        .OnInstantiated([levels = levels_, shop = shop_](engine::di::Container& c,
                                                         WindowsController& controller) {
            OnInstantiatedWindowsController(c, controller, levels, shop);
        })
        .AsSingle();
    // One object of each command serves everyone who resolves it from this container, so anything
    // a command stored would be shared between its users.
    container.Bind<commands::ShowWindowCommand>().AsSingle();
    container.Bind<commands::HideWindowCommand>().AsSingle();
    container.Bind<commands::ShowModalWindowCommand>().AsSingle();
    container.Bind<commands::ShowWindowCommandProvider>().AsSingle();
    container.Bind<commands::HideWindowCommandProvider>().AsSingle();
    container.Bind<commands::ShowModalWindowCommandProvider>().AsSingle();
    // The controller takes the main screen's view, which is bound here only with levels. Without
    // them it is left unbound, and its Start returns early if nothing was injected.
    if (levels_) container.Bind<Core::Scenes::UiSceneController>().FromComponentInHierarchy();
}

// Static, so all it knows comes through its arguments; the flags must be the ones the bindings
// were made with. Each Resolve gives the same single controller that the container already holds,
// so the manager and the rest of the scene work on one object.
void UiSceneInstaller::OnInstantiatedWindowsController(engine::di::Container& container,
                                                       WindowsController& controller, bool levels,
                                                       bool shop) {
    if (levels) {
        using UI::GameScreen::GameScreenWindowController;
        using UI::MainScreen::MainScreenWindowController;
        using Windows::RestartWindow::RestartWindowController;
        using Windows::VictoryWindow::VictoryWindowController;
        // With levels these four come ahead of the service windows; without them the app-update
        // window is the first registered.
        controller.RegisterWindow<RestartWindowController>(
            container.Resolve<RestartWindowController>());
        controller.RegisterWindow<VictoryWindowController>(
            container.Resolve<VictoryWindowController>());
        controller.RegisterWindow<MainScreenWindowController>(
            container.Resolve<MainScreenWindowController>());
        controller.RegisterWindow<GameScreenWindowController>(
            container.Resolve<GameScreenWindowController>());
    }
    controller.RegisterWindow<AppUpdateWindowController>(
        container.Resolve<AppUpdateWindowController>());
    controller.RegisterWindow<NoAdsWindowController>(container.Resolve<NoAdsWindowController>());
    // Beyond the game's six: the shop comes after them.
    if (shop)
        controller.RegisterWindow<ShopWindowController>(container.Resolve<ShopWindowController>());
}

// Bound in both modes, since a one-stage run shows the HUD too.
void UiSceneInstaller::BindHudDependencies(engine::di::Container& container) {
    container.Bind<UI::Hud::HudView>().FromComponentInHierarchy();
    // Nothing here asks for the model; it is made only for whoever does.
    container.Bind<UI::Hud::HudModel>().AsSingle();
    // Single but not NonLazy, so this binding alone does not have the controller made at build
    // time.
    container.BindInterfacesAndSelfTo<UI::Hud::HudController>().AsSingle();
}

// Factories for the same three commands that have providers above. UiSceneController uses both
// routes: the factory for the main screen and the provider for the modal update window.
void UiSceneInstaller::InstallFactories(engine::di::Container& container) {
    container.BindFactory<commands::Factories::HideWindowCommandFactory>();
    container.BindFactory<commands::Factories::ShowWindowCommandFactory>();
    container.BindFactory<commands::Factories::ShowModalWindowCommandFactory>();
}

}  // namespace Installers
