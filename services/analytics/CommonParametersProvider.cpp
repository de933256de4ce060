/*
 * Builds the three common parameters from the session record and the clock.
 */
#include "services/analytics/CommonParametersProvider.h"

#include <cstdint>

#include "services/analytics/AnalyticsConstants.h"
#include "services/analytics/AnalyticsData.h"
#include "services/analytics/DateTimeExtensions.h"
#include "services/analytics/UtcClock.h"

namespace Integration::Scripts::Analytics {

EventParameters CommonParametersProvider::GetCommonParameters(std::string_view eventName) const {
    const AnalyticsData& data = dataContainer_.GetData<AnalyticsData>();
    // A session's end is reported only when the next session opens, so the current time would be
    // too late. With focus lost at 1700000000.250 s, the event carries 1700000000250.
    const int64_t timestamp = eventName == Events::SessionEnd
                                  ? data.EndSessionTime()
                                  : DateTimeExtensions::NowUnixWithMillis(UtcClock::Now());
    return {{Parameters::EventTimestamp, timestamp},
            {Parameters::SessionId, int32_t{data.SessionId()}},
            {Parameters::SecInGame, int32_t{data.SecsInGame()}}};
}

}  // namespace Integration::Scripts::Analytics
