#pragma once
// A scene's start-up: made by the scene's container when it is built, it
// starts the scene's flow at once. The base cannot start it from its own
// constructor (the subclass is not there yet), so each subclass's
// constructor ends by calling RunSceneFlow.
#include "app/SceneLoader.h"

namespace Core::Scenes {

class BaseSceneIniter {
public:
    virtual ~BaseSceneIniter() = default;
    BaseSceneIniter(const BaseSceneIniter&) = delete;
    BaseSceneIniter& operator=(const BaseSceneIniter&) = delete;

protected:
    explicit BaseSceneIniter(Scenes::SceneLoader& sceneLoader) : SceneLoader(sceneLoader) {}
    virtual void RunSceneFlow() = 0;

    Scenes::SceneLoader& SceneLoader;
};

}  // namespace Core::Scenes
