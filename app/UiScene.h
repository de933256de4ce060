#pragma once
// The user-interface scene, "Ui", loaded beside Game: a container made under
// the Game scene's (so its objects find the level controller and the
// player's progress there), then the objects of Scenes/Ui.json (the HUD with
// its stage label, with the coin counter and the coin flight built onto it),
// the service windows (app update, no ads) on a canvas of their own, hidden
// until opened, and, when levels are played, the windows: the main screen
// over the play scene, the victory and restart windows it opens and the game
// screen (opened only from the debug console), and the quest windows on a
// canvas of their own. Its container holds the window manager, the windows'
// controllers and the HUD's coin counter (UiSceneInstaller), and, when levels
// are played, the quest module (QuestSettingsInstaller, QuestModuleInstaller). In a
// one-stage run the label shows the stage's name instead.
//
//   UiScene::Register(engine, {.levels = true, .offerButtons = true});
namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

struct UiScene {
    static constexpr const char* kName = "Ui";
    static constexpr const char* kHudObject = "Hud";
    static constexpr const char* kWindowsObject = "Windows";
    static constexpr const char* kServiceWindowsCanvas = "ServiceWindows";
    static constexpr int kServiceWindowsSortOrder = 20;
    static constexpr const char* kQuestWindowsCanvas = "QuestWindows";
    static constexpr int kQuestWindowsSortOrder = 15;
    static constexpr const char* kQuestSettingsPath = "Quests/QuestSettingsInstaller";

    struct Options {
        bool levels = true;        // false: a one-stage run (--stage)
        bool offerButtons = true;  // false while a bot drives the level flow itself
    };
    static void Register(engine::Engine& engine, Options options);
    // The app-update and no-ads windows' objects, for the scene and for tests.
    static void AddServiceWindows(engine::Scene& scene);
    // The achievements and daily-quest windows and the quest banner, over
    // the HUD and the game's windows, for the scene and for tests.
    static void AddQuestWindows(engine::Scene& scene);
};

}  // namespace app
