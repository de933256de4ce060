/*
 * Registers how the module's objects are made; the lifetimes chosen here decide which of them
 * views share.
 */
#include "common/crosspromo/CrossPromoInstaller.h"

#include <memory>

#include "common/crosspromo/CrossPromoController.h"
#include "engine/di/Container.h"

namespace QuillonCommon::CrossPromo {

void CrossPromoInstaller::InstallBindings(engine::di::Container& container) {
    // The lambda holds its own copy of the settings, so the binding does not depend on the
    // installer staying alive.
    container.Bind<CrossPromoSettings>().FromMethod(
        [settings = settings_] { return std::make_unique<CrossPromoSettings>(settings); });
    container.Bind<CrossPromoRepository>().AsSingle();
    container.Bind<CrossPromoAnalytics>().AsSingle();
    container.Bind<CrossPromoModel>().AsTransient();
    container.Bind<CrossPromoController>().AsTransient();
}

}  // namespace QuillonCommon::CrossPromo
