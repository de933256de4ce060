#pragma once
// The game's side of sessions: the application controller starts analytics
// here, and opens and closes sessions on start and focus changes. The state
// lives in the saved record AnalyticsData, fetched from the save container
// at each call (loading may replace the instance).
#include "common/save/DataContainer.h"
#include "engine/di/Inject.h"
#include "services/analytics/IAnalyticsService.h"

namespace Integration::Scripts::Analytics {

class GameAnalytics {
public:
    using Inject =
        engine::di::Inject<IAnalyticsService&, QuillonCommon::SaveSystem::DataContainer&>;
    GameAnalytics(IAnalyticsService& analyticsService,
                  QuillonCommon::SaveSystem::DataContainer& dataContainer)
        : analyticsService_(analyticsService), dataContainer_(dataContainer) {}

    // Starts every analytics network.
    void Init();
    // Applies the session rule; tracks "session_end" and "session_start" when it opens one.
    void StartSession();
    // Records the focus-loss time; the caller saves.
    void EndSession();

private:
    IAnalyticsService& analyticsService_;
    QuillonCommon::SaveSystem::DataContainer& dataContainer_;
};

}  // namespace Integration::Scripts::Analytics
