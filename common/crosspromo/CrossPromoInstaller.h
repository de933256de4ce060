#pragma once
// Binds the cross-promotion module: a new controller and model for every
// view, one repository and one analytics reporter for all. IAnalytics, the
// geolocation manager and the URL opener come from other installers.
#include "common/crosspromo/CrossPromoSettings.h"
#include "engine/di/Installer.h"

namespace QuillonCommon::CrossPromo {

class CrossPromoInstaller final : public engine::di::Installer {
public:
    explicit CrossPromoInstaller(CrossPromoSettings settings) : settings_(std::move(settings)) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    CrossPromoSettings settings_;
};

}  // namespace QuillonCommon::CrossPromo
