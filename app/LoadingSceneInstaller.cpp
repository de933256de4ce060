/*
 * Binds the scene's initer as one NonLazy instance; constructing it is what starts the loading.
 */
#include "app/LoadingSceneInstaller.h"

#include "app/LoadingSceneIniter.h"
#include "engine/di/Container.h"

namespace Installers {

void LoadingSceneInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<Core::Scenes::LoadingSceneIniter>().AsSingle().NonLazy();
}

}  // namespace Installers
