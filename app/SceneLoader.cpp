/*
 * Hands scene loads to the engine's scene manager; the asynchronous one waits frame by frame until
 * the load reaches kReadyProgress.
 */
#include "app/SceneLoader.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Engine.h"

namespace Core::Scenes {

void SceneLoader::LoadScene(const std::string& name) {
    engine::Engine::Current().scenes().LoadScene(name, engine::LoadSceneMode::Single);
}

engine::Task<> SceneLoader::LoadSceneAsync(std::string name, engine::LoadSceneMode mode) {
    const std::shared_ptr<engine::SceneLoadOperation> load =
        engine::Engine::Current().scenes().LoadSceneAsync(name, mode);
    // Held back before the loop, so the scene cannot activate while this task still waits.
    load->allowSceneActivation = false;
    while (load->progress() < kReadyProgress) co_await engine::NextFrame();
    load->allowSceneActivation = true;
}

}  // namespace Core::Scenes
