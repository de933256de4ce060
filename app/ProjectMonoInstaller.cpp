#include "app/ProjectMonoInstaller.h"

#include "app/AppController.h"
#include "app/MonoEventsBroadcaster.h"
#include "app/ResourceWidgetDataProvider.h"
#include "app/SceneLoader.h"
#include "app/SpriteAtlasesContainer.h"
#include "engine/di/Container.h"
#include "services/analytics/EventBuffer.h"
#include "services/analytics/EventFlusher.h"

namespace Installers {

void ProjectMonoInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<Core::Scenes::SceneLoader>().AsSingle();
    container.Bind<Core::Atlases::SpriteAtlasesContainer>().FromResource(
        Core::Atlases::SpriteAtlasesContainer::kResourcePath);
    container.Bind<Core::MonoEventsBroadcaster>()
        .FromComponentInNewTemplate(Core::MonoEventsBroadcaster::kResourcePath)
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<Core::Controllers::AppController>().AsSingle().NonLazy();
    // Made only for whoever asks; every asker gets its own provider.
    container.Bind<UI::Providers::ResourceWidgetDataProvider>().AsTransient();
    // Anew for every consumer, so each analytics network has a buffer of its own.
    container.Bind<Integration::Scripts::Analytics::EventFlusher>().AsTransient();
    container.Bind<Integration::Scripts::Analytics::EventBuffer>().AsTransient();
}

}  // namespace Installers
