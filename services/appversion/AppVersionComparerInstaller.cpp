#include "services/appversion/AppVersionComparerInstaller.h"

#include <memory>

#include "engine/di/Container.h"
#include "services/appversion/AppVersionComparerService.h"

namespace AppVersionComparer {

void AppVersionComparerInstaller::InstallBindings(engine::di::Container& container) {
    // A copy: the asset itself stays as authored.
    container.Bind<AppVersionComparerSettings>().FromInstance(
        std::make_shared<AppVersionComparerSettings>(*settings_));
    container.Bind<AppVersionComparerService>().AsSingle();
}

}  // namespace AppVersionComparer
