#pragma once
// A Ui scene with the scene installer and the service windows, over a project
// container holding only what those windows (and an unreachable
// cross-promotion banner) need from it.
#include "app/UiScene.h"
#include "app/UiSceneInstaller.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/di/DiSystem.h"
#include "engine/di/SceneContext.h"
#include "tests/support/OfflineCrossPromo.h"
#include "tests/support/ServiceWindowsProject.h"

namespace apptest {

// Registers "Ui" with its context and the service windows; `more` adds the test's own objects.
template <class F>
void RegisterUiScene(engine::Engine& engine, F more) {
    engine.Get<engine::di::DiSystem>()
        .AddProjectInstaller<testing_support::ServiceWindowsProjectInstaller>();
    engine.Get<engine::di::DiSystem>()
        .AddProjectInstaller<testing_support::OfflineCrossPromoInstaller>();
    engine.scenes().Register(app::UiScene::kName, [more](engine::Scene& scene) mutable {
        scene.CreateObject("SceneContext")
            .AddComponent<engine::di::SceneContext>()
            .AddInstaller<Installers::UiSceneInstaller>();
        app::UiScene::AddServiceWindows(scene);
        testing_support::AddHud(scene);
        more(scene);
    });
}

inline engine::di::Container& UiContainer(engine::Engine& engine) {
    return *engine.Get<engine::di::DiSystem>().FindSceneContainer(
        *engine.scenes().GetSceneByName(app::UiScene::kName));
}

}  // namespace apptest
