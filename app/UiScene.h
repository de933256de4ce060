#pragma once
// The user-interface scene, "Ui", loaded beside Game: a container made under
// the Game scene's (so its objects find the level controller and the
// player's progress there), then the objects of Scenes/Ui.json (the HUD with
// the level label and the stand-in buttons). Its container holds the window
// manager (UiSceneInstaller) and the HUD's coin counter (HudInstaller). It
// shows the level flow through a LevelOverlay; in a one-stage run it shows
// the stage's name instead.
//
//   UiScene::Register(engine, {.levels = true, .offerButtons = true});
namespace engine {
class Engine;
}

namespace app {

struct UiScene {
    static constexpr const char* kName = "Ui";
    static constexpr const char* kHudObject = "Hud";

    struct Options {
        bool levels = true;        // false: a one-stage run (--stage)
        bool offerButtons = true;  // false while a bot drives the level flow itself
    };
    static void Register(engine::Engine& engine, Options options);
};

}  // namespace app
