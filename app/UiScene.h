#pragma once
// The user-interface scene, "Ui", loaded beside Game: a container made under
// the Game scene's (so its objects find the level controller and the
// player's progress there), then the objects of Scenes/Ui.json (the HUD with
// its stage label, with the coin counter and the coin flight built onto it),
// the service windows (app update, no ads) on a canvas of their own, hidden
// until opened, and, when levels are played, the windows: the main screen
// over the play scene, the victory and restart windows it opens and the game
// screen (opened only from the debug console), with the quests' announcement
// banner over them, and the quest windows on a canvas of their own. Its
// container holds the window manager, the windows' controllers and the HUD's
// coin counter (UiSceneInstaller), and, when levels are played, the quest
// module (QuestSettingsInstaller, QuestModuleInstaller). In a
// one-stage run the label shows the stage's name instead.
//
//   UiScene::Register(engine, {.levels = true});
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
    // Over the quest windows too: a claim there can complete an achievement.
    static constexpr const char* kQuestNotificationCanvas = "QuestNotification";
    static constexpr int kQuestNotificationSortOrder = 16;
    static constexpr const char* kQuestSettingsPath = "Quests/QuestSettingsInstaller";

    struct Options {
        bool levels = true;  // false: a one-stage run (--stage)
        // The shop window (ShopButton on the main screen) and the rate-us prompt; they
        // need the project's shop and skins (SkinsInstaller). Only with `levels`.
        bool shop = false;
    };
    static void Register(engine::Engine& engine, Options options);
    // The app-update and no-ads windows' objects, for the scene and for tests.
    static void AddServiceWindows(engine::Scene& scene);
    // The achievements and daily-quest windows and the quest banner, over
    // the HUD and the game's windows, for the scene and for tests.
    static void AddQuestWindows(engine::Scene& scene);
};

}  // namespace app
