#pragma once
// Binds the analytics pipeline (the service, its common parameters, the four
// networks, the session tracker, the geolocation manager) and registers the
// session record AnalyticsData with the save container, which loads or
// creates its file. Needs the save container, the focus/pause relay, the
// SDK stand-ins (AnalyticsSdkInstaller), the geolocation settings, and
// EventBuffer and EventFlusher bound as transient (the project installer).
#include "engine/di/Installer.h"

namespace Integration::Scripts::Analytics {

class AnalyticsInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Integration::Scripts::Analytics
