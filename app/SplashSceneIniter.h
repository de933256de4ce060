#pragma once
// The splash scene's flow: on to the Loading scene.
#include "app/BaseSceneIniter.h"
#include "engine/di/Inject.h"

namespace Core::Scenes {

class SplashSceneIniter final : public BaseSceneIniter {
public:
    using Inject = engine::di::Inject<Scenes::SceneLoader&>;
    explicit SplashSceneIniter(Scenes::SceneLoader& sceneLoader);

protected:
    void RunSceneFlow() override;
};

}  // namespace Core::Scenes
