#pragma once
// The saved session record (file AnalyticsData.sav): when the game was
// installed, when the current session began and its number, and when the
// application last lost focus. Session numbers continue across launches.
//
// The session rule: a start or focus gain more than INTERVAL_BETWEEN_SESSIONS
// seconds after the current session began opens the next session, reporting
// the previous one as ended first (unless there was none). The interval runs
// from the session's start, not from the last focus loss.
#include <cstdint>
#include <functional>

#include "common/save/SaveableBase.h"

namespace Integration::Scripts::Analytics {

class AnalyticsData final : public QuillonCommon::SaveSystem::SaveRecord<AnalyticsData> {
public:
    static constexpr int INTERVAL_BETWEEN_SESSIONS = 300;  // seconds

    void InitDefaultData() override;

    // While trackSessionEnd runs, the record still describes the ending session.
    void SessionStart(const std::function<void()>& trackSessionStart,
                      const std::function<void()>& trackSessionEnd);
    void EndSession();
    // Seconds since the current session began.
    int SecsInGame() const;

    int64_t InstallTime() const { return _installTime; }
    int SessionId() const { return _sessionId; }
    // The last focus loss, in Unix milliseconds.
    int64_t EndSessionTime() const { return _endSessionTimeMillis; }

    static void SavedMembers(QuillonCommon::SaveSystem::SaveFields<AnalyticsData>& f) {
        f.Add("_installTime", &AnalyticsData::_installTime)
            .Add("_startSessionTime", &AnalyticsData::_startSessionTime)
            .Add("_sessionId", &AnalyticsData::_sessionId)
            .Add("_endSessionTime", &AnalyticsData::_endSessionTime)
            .Add("_endSessionTimeMillis", &AnalyticsData::_endSessionTimeMillis);
    }

private:
    bool IsNewSession() const;
    void RecalculateSessionData();

    int64_t _installTime = 0;   // Unix milliseconds
    int _startSessionTime = 0;  // Unix seconds
    int _sessionId = 0;         // 0 until the first session is counted
    int _endSessionTime = 0;    // Unix seconds
    int64_t _endSessionTimeMillis = 0;
};

}  // namespace Integration::Scripts::Analytics
