#pragma once
// The Loading scene's flow: Game in place of every loaded scene, then Ui
// beside it. OnUISceneLoadedEvent is raised once the Ui load has been
// released for activation; it is process-wide, so the splash overlay hears it
// without knowing the initer, and it starts out holding one empty handler.
#include "app/BaseSceneIniter.h"
#include "engine/di/Inject.h"
#include "engine/events/Event.h"

namespace Core::Scenes {

class LoadingSceneIniter final : public BaseSceneIniter {
public:
    using Inject = engine::di::Inject<Scenes::SceneLoader&>;
    explicit LoadingSceneIniter(Scenes::SceneLoader& sceneLoader);

    static engine::Event<> OnUISceneLoadedEvent;

protected:
    void RunSceneFlow() override;

private:
    // The flow outlives the initer, whose scene goes when Game comes in, so
    // it takes only the project-wide loader.
    static engine::Task<> LoadGameThenUi(Scenes::SceneLoader* loader);
    static void OnUISceneLoaded();
};

}  // namespace Core::Scenes
