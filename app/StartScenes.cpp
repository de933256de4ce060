/*
 * Registers the callbacks that build Splash and Loading. Each gives its scene a SceneContext with
 * one installer; Splash then adds its authored objects and passes the log choice to its overlays.
 */
#include "app/StartScenes.h"

#include <string>

#include "app/LoadingSceneInstaller.h"
#include "app/SceneType.h"
#include "app/SplashSceneInstaller.h"
#include "app/SplashScreen.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/di/SceneContext.h"

namespace app {

void StartScenes::Register(engine::Engine& engine, bool keepEngineLog) {
    // The callback holds the engine by reference, so the engine must outlive the registration;
    // keepEngineLog is copied because the parameter ends with Register.
    engine.scenes().Register(kSplashName, [&engine, keepEngineLog](engine::Scene& scene) {
        // First, so its container is built and injects the scene before the rest wakes.
        scene.CreateObject("SceneContext")
            .AddComponent<engine::di::SceneContext>()
            .AddInstaller<Installers::SplashSceneInstaller>();
        // The overlays come from this call, so the log choice can be set only after it.
        engine.Get<engine::AssetLibrary>().BuildScene(kSplashName, scene);
        for (SplashScreen* splash : scene.FindObjectsOfType<SplashScreen>(true))
            splash->keepEngineLog = keepEngineLog;
    });
    const std::string loading(Core::Scenes::SceneName(Core::Scenes::SceneType::Loading));
    engine.scenes().Register(loading, [](engine::Scene& scene) {
        scene.CreateObject("SceneContext")
            .AddComponent<engine::di::SceneContext>()
            .AddInstaller<Installers::LoadingSceneInstaller>();
    });
}

}  // namespace app
