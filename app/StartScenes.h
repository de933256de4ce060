#pragma once
// The scenes before play. "Splash" is the first scene of a run: its
// container's initer moves on to "Loading" at once, and the splash overlay
// (Scenes/Splash.json, a SplashScreen with its bar) survives the switch.
// "Loading" holds only a container whose initer loads Game, then Ui.
//
//   StartScenes::Register(engine, /*keepEngineLog=*/false);
//   engine.scenes().LoadScene(StartScenes::kSplashName);
namespace engine {
class Engine;
}

namespace app {

struct StartScenes {
    static constexpr const char* kSplashName = "Splash";

    // `keepEngineLog` stops the overlay from switching the engine's log off (--log).
    static void Register(engine::Engine& engine, bool keepEngineLog);
};

}  // namespace app
