#include "services/analytics/AnalyticsData.h"

#include <algorithm>
#include <cstdint>

#include "common/DateTimeExtensions.h"
#include "services/analytics/DateTimeExtensions.h"
#include "services/analytics/UtcClock.h"

namespace Integration::Scripts::Analytics {
namespace {

int NowSeconds() {
    return QuillonCommon::Common::Extensions::DateTimeExtensions::ToUnixTime(UtcClock::Now());
}

}  // namespace

void AnalyticsData::InitDefaultData() {
    const UtcClock::TimePoint now = UtcClock::Now();
    _installTime = DateTimeExtensions::NowUnixWithMillis(now);
    _startSessionTime = QuillonCommon::Common::Extensions::DateTimeExtensions::ToUnixTime(now);
}

void AnalyticsData::SessionStart(const std::function<void()>& trackSessionStart,
                                 const std::function<void()>& trackSessionEnd) {
    if (!IsNewSession()) return;
    if (_sessionId > 0) trackSessionEnd();
    RecalculateSessionData();
    trackSessionStart();
}

void AnalyticsData::EndSession() {
    const UtcClock::TimePoint now = UtcClock::Now();
    _endSessionTime = QuillonCommon::Common::Extensions::DateTimeExtensions::ToUnixTime(now);
    _endSessionTimeMillis = DateTimeExtensions::NowUnixWithMillis(now);
}

int AnalyticsData::SecsInGame() const {
    // In 64 bits: a start time edited into the file may lie anywhere in the 32-bit range.
    const int64_t secs = int64_t{NowSeconds()} - _startSessionTime;
    return static_cast<int>(std::clamp<int64_t>(secs, INT32_MIN, INT32_MAX));
}

bool AnalyticsData::IsNewSession() const {
    return int64_t{NowSeconds()} - _startSessionTime > INTERVAL_BETWEEN_SESSIONS;
}

void AnalyticsData::RecalculateSessionData() {
    // A number at the end of its range stays there rather than wrapping to a negative one.
    if (_sessionId < INT32_MAX) ++_sessionId;
    _startSessionTime = NowSeconds();
}

}  // namespace Integration::Scripts::Analytics
