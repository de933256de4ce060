#include "app/GameScene.h"

#include "app/GameSceneInstaller.h"
#include "app/LevelOverlay.h"
#include "app/SingleStageRunner.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/di/SceneContext.h"
#include "engine/ui/Label.h"
#include "gameplay/GameplayComponents.h"

namespace app {

void GameScene::Register(engine::Engine& engine, std::optional<std::string> stagePath,
                         std::function<void(engine::Scene&)> addDrivers) {
    engine.scenes().Register(kName, [&engine, stagePath, addDrivers](engine::Scene& scene) {
        // First, so its container is built and injects the scene before the rest wakes.
        engine::GameObject& context = scene.CreateObject("SceneContext");
        context.AddComponent<engine::di::SceneContext>()
            .AddInstaller<Installers::GameSceneInstaller>(!stagePath);

        engine.Get<engine::AssetLibrary>().BuildScene(kName, scene);
        Gameplay::SetupGameScene(scene);

        engine::ui::Label* label = nullptr;
        if (engine::GameObject* hud = scene.FindObject("Hud"))
            if (engine::Transform* name = hud->transform().Find("StageName"))
                label = name->gameObject().GetComponent<engine::ui::Label>();

        if (stagePath) {
            if (engine::GameObject* levels = scene.FindObject(kLevelsObject))
                scene.manager().DestroyImmediate(*levels);
            auto& runner = scene.CreateObject("StageRunner").AddComponent<SingleStageRunner>();
            runner.stagePath = *stagePath;
            runner.stageLabel = label;
        } else {
            scene.CreateObject("LevelOverlay").AddComponent<LevelOverlay>().label = label;
        }
        if (addDrivers) addDrivers(scene);
    });
}

}  // namespace app
