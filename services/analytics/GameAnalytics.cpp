/*
 * Turns the saved record's session decisions into tracked events.
 */
#include "services/analytics/GameAnalytics.h"

#include "services/analytics/AnalyticsConstants.h"
#include "services/analytics/AnalyticsData.h"

namespace Integration::Scripts::Analytics {

void GameAnalytics::Init() {
    analyticsService_.Init();
}

void GameAnalytics::StartSession() {
    // The first callback reports a start and the second an end; the record decides which run. The
    // null parameters count as an empty dictionary.
    dataContainer_.GetData<AnalyticsData>().SessionStart(
        [this] { analyticsService_.Track(Events::SessionStart, nullptr); },
        [this] { analyticsService_.Track(Events::SessionEnd, nullptr); });
}

void GameAnalytics::EndSession() {
    dataContainer_.GetData<AnalyticsData>().EndSession();
}

}  // namespace Integration::Scripts::Analytics
