/*
 * Asks for the Loading scene from its constructor, so making the object is enough to start the
 * flow.
 */
#include "app/SplashSceneIniter.h"

#include "app/SceneType.h"

namespace Core::Scenes {

SplashSceneIniter::SplashSceneIniter(Scenes::SceneLoader& sceneLoader)
    : BaseSceneIniter(sceneLoader) {
    RunSceneFlow();
}

void SplashSceneIniter::RunSceneFlow() {
    SceneLoader.LoadScene(std::string(SceneName(SceneType::Loading)));
}

}  // namespace Core::Scenes
