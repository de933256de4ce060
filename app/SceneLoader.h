#pragma once
// Loads scenes by name for the scene flow. LoadSceneAsync's task completes
// once the scene's data is in and its activation has been allowed, not when
// the activated scene has run its first frame; a name no scene has fails the
// task.
//
//   co_await loader.LoadSceneAsync("Game", engine::LoadSceneMode::Single);
//   loader.LoadSceneAsync("Ui", engine::LoadSceneMode::Additive).Then([] {...});
#include <string>

#include "engine/async/Task.h"
#include "engine/core/SceneManager.h"

namespace Core::Scenes {

class SceneLoader {
public:
    // Where a held-back load waits for its activation.
    static constexpr float kReadyProgress = 0.9f;

    // Replaces every loaded scene; the switch happens at the start of a frame.
    void LoadScene(const std::string& name);
    engine::Task<> LoadSceneAsync(std::string name, engine::LoadSceneMode mode);
};

}  // namespace Core::Scenes
