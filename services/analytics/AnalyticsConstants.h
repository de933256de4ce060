#pragma once
// The texts of the analytics vocabulary: event names, parameter names and
// debug values. Only the session events and their three common parameters
// are sent by the pipeline today; the rest are the names other emitters use.
namespace Integration::Scripts::Analytics {

struct Events {
    static constexpr const char* SessionStart = "session_start";
    static constexpr const char* SessionEnd = "session_end";
};

struct Parameters {
    static constexpr const char* FirstDebugParam = "first_debug_para";
    static constexpr const char* SecondDebugParam = "second_debug_param";
    static constexpr const char* EventTimestamp = "event_timestamp";
    static constexpr const char* DeviceOs = "device_os";
    static constexpr const char* Device_idfa = "device_IDFA";
    static constexpr const char* DeviceModel = "device_model";
    static constexpr const char* AppVersion = "app_version";
    static constexpr const char* OpenTimestamp = "open_timestamp";
    static constexpr const char* SessionId = "session_id";
    static constexpr const char* Placement = "placement";
    static constexpr const char* Error = "error";
    static constexpr const char* Country = "country";
    static constexpr const char* SecInGame = "secs_in_game";
};

struct Values {
    static constexpr const char* DebugValue = "DebugValue";
    static constexpr const char* SecondDebugValue = "SecondDebugValue";
};

}  // namespace Integration::Scripts::Analytics
