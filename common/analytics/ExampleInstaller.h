#pragma once
// The common library's example wiring: IAnalytics to AnalyticsStub, which
// only logs ("Analytics init.", "Analytics track <event>", "Analytics
// application paused."), and the geolocation manager, both one per container.
// A container that also runs the game's AnalyticsInstaller has its
// geolocation manager already; this installer is for the library alone.
#include "common/analytics/IAnalytics.h"
#include "engine/di/Installer.h"

namespace QuillonCommon {

class ExampleInstaller final : public engine::di::Installer {
public:
    class AnalyticsStub final : public Analytics::IAnalytics {
    public:
        void Init() override;
        void Track(std::string_view eventName,
                   const Integration::Scripts::Analytics::SharedParameters& parameters) override;
        // Logs on every call, paused or resumed.
        void OnApplicationPause(bool pauseStatus) override;
    };

    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace QuillonCommon
