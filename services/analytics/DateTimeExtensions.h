#pragma once
// The analytics pipeline's time helper: Unix milliseconds of a time, for the
// events' timestamps.
#include <chrono>
#include <cstdint>

namespace Integration::Scripts::Analytics {

struct DateTimeExtensions {
    using DateTime = std::chrono::system_clock::time_point;

    static constexpr DateTime UnixEpoch{};

    // Milliseconds from UnixEpoch to `time`, cut toward zero. Whatever time it
    // is given, despite the name: callers pass the current UTC time.
    static int64_t NowUnixWithMillis(DateTime time) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(time - UnixEpoch).count();
    }
};

}  // namespace Integration::Scripts::Analytics
