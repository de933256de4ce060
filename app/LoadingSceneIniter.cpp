/*
 * Starts a detached coroutine from the constructor that loads Game, then Ui, and raises a static
 * event after the second load.
 */
#include "app/LoadingSceneIniter.h"

#include "app/SceneType.h"

namespace Core::Scenes {
namespace {

engine::Event<> WithEmptyHandler() {
    engine::Event<> event;
    event.Subscribe([] {});
    return event;
}

}  // namespace

engine::Event<> LoadingSceneIniter::OnUISceneLoadedEvent = WithEmptyHandler();

LoadingSceneIniter::LoadingSceneIniter(Scenes::SceneLoader& sceneLoader)
    : BaseSceneIniter(sceneLoader) {
    // The base is already built here, so its SceneLoader can be used.
    RunSceneFlow();
}

void LoadingSceneIniter::RunSceneFlow() {
    LoadGameThenUi(&SceneLoader).Forget();
}

engine::Task<> LoadingSceneIniter::LoadGameThenUi(Scenes::SceneLoader* loader) {
    // Named first: GCC 12 may destroy an owning temporary made inside co_await twice.
    std::string game(SceneName(SceneType::Game));
    // Awaited before Ui is requested, because a Single load replaces every loaded scene and would
    // take Ui with it.
    co_await loader->LoadSceneAsync(std::move(game), engine::LoadSceneMode::Single);
    loader->LoadSceneAsync(std::string(SceneName(SceneType::Ui)), engine::LoadSceneMode::Additive)
        .Then(&LoadingSceneIniter::OnUISceneLoaded);
}

void LoadingSceneIniter::OnUISceneLoaded() {
    OnUISceneLoadedEvent();
}

}  // namespace Core::Scenes
