#pragma once
// The rate-us prompt in the game: the authored settings, the levels completed
// as its progress value, the module's bindings, and the trigger that asks
// after a completed level. Installed in the Ui scene, beside the windows it
// waits for and under the Game scene's progress.
#include "common/rateus/RateUsConfig.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/di/Installer.h"

namespace Installers {

class RateUsGameInstaller final : public engine::di::Installer {
public:
    explicit RateUsGameInstaller(engine::AssetPtr<QuillonCommon::RateUs::RateUsConfig> config)
        : config_(std::move(config)) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::AssetPtr<QuillonCommon::RateUs::RateUsConfig> config_;
};

}  // namespace Installers
