#include "app/GameSceneInstaller.h"

#include "app/GameSounds.h"
#include "app/ProgressCoinsAccount.h"
#include "engine/di/Container.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/levels/LevelController.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "gameplay/throwing/InputController.h"

namespace Installers {

void GameSceneInstaller::InstallBindings(engine::di::Container& container) {
    if (levels_) {
        // The screens see the level flow only through its three faces.
        container
            .Bind<Gameplay::LevelController, Gameplay::ILevelInformator,
                  Gameplay::ILevelControllable, Gameplay::ILevelEventable>()
            .FromComponentInHierarchy();
    }
    container.Bind<Gameplay::PlayerProgressContainer>().AsSingle();
    // The wallet's coins are the progress record's while the levels are played.
    if (levels_)
        container.BindInterfacesAndSelfTo<app::ProgressCoinsAccount>().AsSingle().NonLazy();
    container.Bind<Gameplay::InputController>().FromComponentInHierarchy();
    Gameplay::BindFactories(container);
    container.BindInterfacesAndSelfTo<app::GameSounds>().AsSingle().NonLazy();
}

}  // namespace Installers
