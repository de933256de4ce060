#include "app/PlatformInstaller.h"

#include "engine/di/Container.h"
#include "engine/platform/Preferences.h"

namespace Installers {

void PlatformInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<engine::Preferences>().FromInstance(preferences_);
}

}  // namespace Installers
