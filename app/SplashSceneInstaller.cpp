/*
 * Binds the splash initer as non-lazy, because its constructor is what starts the scene change.
 */
#include "app/SplashSceneInstaller.h"

#include "app/SplashSceneIniter.h"
#include "engine/di/Container.h"

namespace Installers {

void SplashSceneInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<Core::Scenes::SplashSceneIniter>().AsSingle().NonLazy();
}

}  // namespace Installers
