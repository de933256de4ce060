#include "app/GameSceneInstaller.h"

#include "engine/di/Container.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/throwing/GameSettings.h"
#include "gameplay/throwing/InputController.h"

namespace Installers {

void GameSceneInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<Gameplay::InputController>().FromComponentInHierarchy();
    container.Bind<Gameplay::GameSettings>().FromResource(kGameSettingsPath);
    Gameplay::BindFactories(container);
}

}  // namespace Installers
