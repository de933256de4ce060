#pragma once
// The play scene, "Game": a container running GameSceneInstaller on its
// first object, then the authored objects of Scenes/Game.json (the camera
// behind the launcher with its shake, the light and lighting values, the
// input surface, the floor and the HUD), the physics setup of a game scene,
// and a SingleStageRunner playing one stage template.
//
//   GameScene::Register(engine, "Stages/Stage03");
//   engine.scenes().LoadScene(GameScene::kName);
#include <string>

namespace engine {
class Engine;
}

namespace app {

struct GameScene {
    static constexpr const char* kName = "Game";

    // Registers the builder of kName; the asset library must be set up
    // (GameAssets) before the scene is loaded.
    static void Register(engine::Engine& engine, std::string stagePath);
};

}  // namespace app
