#pragma once
// Binds the stand-ins of the analytics SDKs, one each for the whole program,
// each writing what it receives to its outbox in the data folder. How the
// first SDK's dependency check ends (and how long it takes) and whether the
// social SDK starts are settings, so tests can try each path.
#include <filesystem>

#include "engine/di/Installer.h"
#include "sdk/analytics/primary/PrimaryAnalytics.h"
#include "sdk/analytics/social/SocialAppEvents.h"

namespace engine {
class Engine;
}

namespace Integration::Scripts::Analytics {

struct AnalyticsSdkSettings {
    sdk::PrimaryAnalyticsSettings primary;
    sdk::SocialAppEventsSettings social;
};

class AnalyticsSdkInstaller final : public engine::di::Installer {
public:
    AnalyticsSdkInstaller(engine::Engine& engine, std::filesystem::path dataFolder,
                          AnalyticsSdkSettings settings = {})
        : engine_(engine), dataFolder_(std::move(dataFolder)), settings_(settings) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::Engine& engine_;
    std::filesystem::path dataFolder_;
    AnalyticsSdkSettings settings_;
};

}  // namespace Integration::Scripts::Analytics
