#pragma once
// The play scene, "Game": a container running GameSceneInstaller on its
// first object, then the authored objects of Scenes/Game.json (the camera
// behind the launcher with its shake, the light and lighting values, the
// input surface, the floor, the level flow under "Levels" and the drag hint)
// and the physics setup of a game scene. It plays the levels; given a stage
// path it plays only that stage again and again (SingleStageRunner) without
// the level flow. The level label and buttons are in the Ui scene (UiScene).
//
//   GameScene::Register(engine, {});                  // the levels
//   GameScene::Register(engine, "Stages/Stage03");    // one stage
//   engine.scenes().LoadScene(GameScene::kName);
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

struct GameScene {
    static constexpr const char* kName = "Game";
    static constexpr const char* kLevelsObject = "Levels";
    // The level content the scene file's generator plays.
    static constexpr const char* kLevelsContainerPath = "Levels/LevelsContainer";

    // Registers the builder of kName; the asset library must be set up
    // (GameAssets) before the scene is loaded. `addDrivers` may add objects
    // (an autoplay driver) after the authored ones, before anything wakes,
    // so the scene's container injects them too.
    static void Register(engine::Engine& engine, std::optional<std::string> stagePath,
                         std::function<void(engine::Scene&)> addDrivers = {});
};

}  // namespace app
