#pragma once
// What the service windows need from the project container, and nothing
// else: a recording web-address opener and the store pages.
#include <memory>

#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/platform/UrlOpener.h"
#include "services/appversion/AppVersionComparerSettings.h"

namespace testing_support {

inline constexpr const char* kStoreUrl = "https://play.example.com/store/apps/details?id=game";

class ServiceWindowsProjectInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override {
        container.Bind<engine::UrlOpener>().FromInstance(
            std::make_shared<engine::UrlOpener>(engine::UrlOpener::Mode::Record));
        auto settings = std::make_shared<AppVersionComparer::AppVersionComparerSettings>();
        settings->IosStoreUrl = "https://apps.example.com/app/id1";
        settings->AndroidStoreUrl = kStoreUrl;
        container.Bind<AppVersionComparer::AppVersionComparerSettings>().FromInstance(settings);
    }
};

}  // namespace testing_support
