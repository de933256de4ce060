#include "app/GameScene.h"

#include "app/GameSceneInstaller.h"
#include "app/LevelOverlay.h"
#include "app/SingleStageRunner.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/di/SceneContext.h"
#include "engine/ui/Button.h"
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
        engine::ui::Button* nextLevel = nullptr;
        engine::ui::Button* restart = nullptr;
        if (engine::GameObject* hud = scene.FindObject("Hud")) {
            auto find = [hud]<class T>(const char* name, T*) -> T* {
                engine::Transform* t = hud->transform().Find(name);
                return t ? t->gameObject().GetComponent<T>() : nullptr;
            };
            label = find("StageName", label);
            nextLevel = find("NextLevelButton", nextLevel);
            restart = find("RestartButton", restart);
        }

        if (stagePath) {
            if (engine::GameObject* levels = scene.FindObject(kLevelsObject))
                scene.manager().DestroyImmediate(*levels);
            auto& runner = scene.CreateObject("StageRunner").AddComponent<SingleStageRunner>();
            runner.stagePath = *stagePath;
            runner.stageLabel = label;
        } else {
            auto& overlay = scene.CreateObject("LevelOverlay").AddComponent<LevelOverlay>();
            overlay.label = label;
            overlay.nextLevelButton = nextLevel;
            overlay.restartButton = restart;
        }
        if (addDrivers) addDrivers(scene);
    });
}

}  // namespace app
