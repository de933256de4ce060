/*
 * Registers two debug console actions that open windows through the Ui scene's container. Each
 * action looks the container up when it runs, resolves a command provider from it, and creates and
 * executes the command for its window controller. If the container or the game screen is absent,
 * the action logs an error and returns.
 */
#include "app/ServiceWindowsDebugActions.h"

#include <string>

#include "app/UiScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/DiSystem.h"
#include "sdk/debugconsole/DebugConsole.h"
#include "ui/screens/game/GameScreenWindowController.h"
#include "ui/windows/appupdate/AppUpdateWindowController.h"
#include "ui/windows/commands/ShowModalWindowCommandProvider.h"
#include "ui/windows/commands/ShowWindowCommandProvider.h"

namespace app {
namespace {

// Null when the scene is not loaded, has no container, or its container is already disposed.
// Callers must test the result and should not keep it, as it belongs to the scene.
engine::di::Container* UiContainer(engine::Engine& engine) {
    engine::Scene* scene = engine.scenes().GetSceneByName(UiScene::kName);
    if (!scene) return nullptr;
    engine::di::Container* container =
        engine.Get<engine::di::DiSystem>().FindSceneContainer(*scene);
    return container && !container->IsDisposed() ? container : nullptr;
}

}  // namespace

void ServiceWindowsDebugActions::AddTo(engine::Engine& engine) {
    auto& console = engine.Get<sdk::DebugConsole>();
    // The app-update action is added last, so finding it means both are there and a repeated call
    // adds nothing.
    if (console.HasAction(kShowAppUpdate)) return;
    // The actions hold the engine by reference, so it must outlive them.
    console.AddAction(std::string(kShowGameScreen), [&engine] {
        engine::di::Container* container = UiContainer(engine);
        // A one-stage run has no level flow, and so no game screen.
        if (!container ||
            container->ResolveAll<UI::GameScreen::GameScreenWindowController>().empty()) {
            engine::Log::Error("Debug action {}: no game screen in this run", kShowGameScreen);
            return;
        }
        container->Resolve<UI::Windows::WindowsController::Commands::ShowWindowCommandProvider>()
            .Create()
            ->Execute<UI::GameScreen::GameScreenWindowController>();
    });
    console.AddAction(std::string(kShowAppUpdate), [&engine] {
        engine::di::Container* container = UiContainer(engine);
        if (!container) {
            engine::Log::Error("Debug action {}: the Ui scene is not loaded", kShowAppUpdate);
            return;
        }
        container
            ->Resolve<UI::Windows::WindowsController::Commands::ShowModalWindowCommandProvider>()
            .Create()
            ->Execute<UI::Windows::AppUpdateWindow::AppUpdateWindowController>();
    });
}

}  // namespace app
