#include "app/ProjectMonoInstaller.h"

#include "app/MonoEventsBroadcaster.h"
#include "app/SceneLoader.h"
#include "app/SpriteAtlasesContainer.h"
#include "engine/di/Container.h"

namespace Installers {

void ProjectMonoInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<Core::Scenes::SceneLoader>().AsSingle();
    container.Bind<Core::Atlases::SpriteAtlasesContainer>().FromResource(
        Core::Atlases::SpriteAtlasesContainer::kResourcePath);
    container.Bind<Core::MonoEventsBroadcaster>()
        .FromComponentInNewTemplate(Core::MonoEventsBroadcaster::kResourcePath)
        .AsSingle()
        .NonLazy();
}

}  // namespace Installers
