#pragma once
// Calendar time to Unix seconds and back, and the "hh:mm:ss" countdown text.
// Times are taken as given, without time-zone conversion: callers pass UTC.
#include <chrono>
#include <string>

namespace QuillonCommon::Common::Extensions {

struct DateTimeExtensions {
    using DateTime = std::chrono::system_clock::time_point;

    // Whole seconds since 1970-01-01 00:00:00, cut toward zero. Times past
    // the 32-bit range (before 1901, after 2038) give its nearer end.
    static int ToUnixTime(DateTime time);
    static DateTime FromUnixTime(int seconds);
    // Hours of the day part (whole days dropped), minutes and seconds, two
    // digits each: 3725 is "01:02:05", 90000 (25 hours) is "01:00:00". A
    // negative duration shows its size.
    static std::string ToHhMmSs(int seconds);
};

}  // namespace QuillonCommon::Common::Extensions
