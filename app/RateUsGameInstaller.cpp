/*
 * Sets up the rate-us module with the game's own progress value and trigger.
 */
#include "app/RateUsGameInstaller.h"

#include "app/LevelsCompletedProvider.h"
#include "app/RateUsTrigger.h"
#include "common/rateus/RateUsInstaller.h"
#include "engine/di/Container.h"

namespace Installers {

void RateUsGameInstaller::InstallBindings(engine::di::Container& container) {
    container.Install<QuillonCommon::RateUs::RateSettingsInstaller>(config_);
    // Bound by the interface, so its users need not know that the value is a level count.
    container.Bind<QuillonCommon::RateUs::IRateConditionalProvider>()
        .To<Core::Controllers::LevelsCompletedProvider>()
        .AsSingle();
    container.Install<QuillonCommon::RateUs::RateUsInstaller>();
    // NonLazy builds the trigger even if nothing asks for it.
    container.BindInterfacesTo<Core::Controllers::RateUsTrigger>().AsSingle().NonLazy();
}

}  // namespace Installers
