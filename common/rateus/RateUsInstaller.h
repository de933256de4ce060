#pragma once
// The rate-us module's bindings.
//   RateSettingsInstaller: the authored RateUsConfig (a copy of the asset).
//   RateUsInstaller: model, service, popup model, view and controller, the
//     Android rating flow; registers the RateUsData record (its file is read
//     or made at once). Needs the save container, the URL opener, the config
//     and a progress provider (IRateConditionalProvider) bound.
#include "common/rateus/RateUsConfig.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/di/Installer.h"

namespace QuillonCommon::RateUs {

class RateSettingsInstaller final : public engine::di::Installer {
public:
    explicit RateSettingsInstaller(engine::AssetPtr<RateUsConfig> config)
        : config_(std::move(config)) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::AssetPtr<RateUsConfig> config_;
};

class RateUsInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace QuillonCommon::RateUs
