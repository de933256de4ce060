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

// The store pages alone, for a project whose platform installer binds the opener.
class StorePagesInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override {
        auto settings = std::make_shared<AppVersionComparer::AppVersionComparerSettings>();
        settings->IosStoreUrl = "https://apps.example.com/app/id1";
        settings->AndroidStoreUrl = kStoreUrl;
        container.Bind<AppVersionComparer::AppVersionComparerSettings>().FromInstance(settings);
    }
};

class ServiceWindowsProjectInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override {
        container.Bind<engine::UrlOpener>().FromInstance(
            std::make_shared<engine::UrlOpener>(engine::UrlOpener::Mode::Record));
        container.Install<StorePagesInstaller>();
    }
};

}  // namespace testing_support
