/*
 * Stores a builder under the scene's name; nothing is created until the scene manager runs it. The
 * builder sets up the container, the authored objects and the physics, in that order. A given
 * stage path then swaps the level flow for a runner of that one stage, and the caller's drivers
 * come last.
 */
#include "app/GameScene.h"

#include "app/GameSceneInstaller.h"
#include "app/GameSettingsInstaller.h"
#include "app/SingleStageRunner.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/di/SceneContext.h"
#include "gameplay/GameplayComponents.h"

namespace app {

void GameScene::Register(engine::Engine& engine, std::optional<std::string> stagePath,
                         std::function<void(engine::Scene&)> addDrivers) {
    // The path and the drivers are captured by value because the builder outlives this call; the
    // engine is held by reference and must outlive the builder.
    engine.scenes().Register(kName, [&engine, stagePath, addDrivers](engine::Scene& scene) {
        // First, so its container is built and injects the scene before the rest wakes.
        auto& context = scene.CreateObject("SceneContext").AddComponent<engine::di::SceneContext>();
        context.AddInstaller<Installers::GameSceneInstaller>(!stagePath);
        // Checked when the content was first read (GameAssets::CanPlay).
        context.AddInstaller<GameSettingsInstaller>(
            engine.Get<engine::AssetLibrary>().Load<Gameplay::GameSettings>(
                GameSettingsInstaller::kGameSettingsPath));

        engine.Get<engine::AssetLibrary>().BuildScene(kName, scene);
        Gameplay::SetupGameScene(scene);

        if (stagePath) {
            if (engine::GameObject* levels = scene.FindObject(kLevelsObject))
                scene.manager().DestroyImmediate(*levels);
            scene.CreateObject("StageRunner").AddComponent<SingleStageRunner>().stagePath =
                *stagePath;
        }
        if (addDrivers) addDrivers(scene);
    });
}

}  // namespace app
