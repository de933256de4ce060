#pragma once
// A calendar moment for the time-conversion tests: a day plus a time since its
// midnight, as the system clock's time point the conversions take.
#include <chrono>

namespace testing_support {

inline std::chrono::system_clock::time_point At(std::chrono::sys_days day,
                                                std::chrono::nanoseconds sinceMidnight = {}) {
    using TimePoint = std::chrono::system_clock::time_point;
    return TimePoint(
        std::chrono::duration_cast<TimePoint::duration>(day.time_since_epoch() + sinceMidnight));
}

}  // namespace testing_support
