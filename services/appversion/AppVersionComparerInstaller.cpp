/*
 * Binds the version check as a single instance, so those that resolve it from the container share
 * one.
 */
#include "services/appversion/AppVersionComparerInstaller.h"

#include "engine/di/Container.h"
#include "services/appversion/AppVersionComparerService.h"

namespace AppVersionComparer {

void AppVersionComparerInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<AppVersionComparerService>().AsSingle();
}

}  // namespace AppVersionComparer
