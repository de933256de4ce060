#include "app/HudInstaller.h"

#include "app/ResourceWidgetDataProvider.h"
#include "engine/di/Container.h"
#include "ui/screens/game/HudController.h"
#include "ui/screens/game/HudView.h"

namespace Installers {

void HudInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<UI::Hud::HudView>().FromComponentInHierarchy();
    container.BindInterfacesTo<UI::Hud::HudController>().AsSingle().NonLazy();
    // Made only for whoever asks; every asker gets its own provider.
    container.Bind<UI::Providers::ResourceWidgetDataProvider>().AsTransient();
    container.Bind<UI::Hud::HudModel>().AsSingle();
}

}  // namespace Installers
