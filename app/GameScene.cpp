#include "app/GameScene.h"

#include "app/GameSceneInstaller.h"
#include "app/SingleStageRunner.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/di/SceneContext.h"
#include "engine/ui/Label.h"
#include "gameplay/GameplayComponents.h"

namespace app {

void GameScene::Register(engine::Engine& engine, std::string stagePath) {
    engine.scenes().Register(kName, [&engine, stagePath](engine::Scene& scene) {
        // First, so its container is built and injects the scene before the rest wakes.
        engine::GameObject& context = scene.CreateObject("SceneContext");
        context.AddComponent<engine::di::SceneContext>()
            .AddInstaller<Installers::GameSceneInstaller>();

        engine.Get<engine::AssetLibrary>().BuildScene(kName, scene);
        Gameplay::SetupGameScene(scene);

        auto& runner = scene.CreateObject("StageRunner").AddComponent<SingleStageRunner>();
        runner.stagePath = stagePath;
        if (engine::GameObject* hud = scene.FindObject("Hud"))
            if (engine::Transform* name = hud->transform().Find("StageName"))
                runner.stageLabel = name->gameObject().GetComponent<engine::ui::Label>();
    });
}

}  // namespace app
