/*
 * Converts between time points and 32-bit Unix seconds and formats durations as clock text, with
 * no shared state.
 */
#include "common/DateTimeExtensions.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include <fmt/format.h>

namespace QuillonCommon::Common::Extensions {

int DateTimeExtensions::ToUnixTime(DateTime time) {
    const int64_t seconds =
        std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    // Clamped while still 64 bits wide, since narrowing first would lose the value: 2147483648
    // gives 2147483647.
    return static_cast<int>(std::clamp<int64_t>(seconds, INT_MIN, INT_MAX));
}

DateTimeExtensions::DateTime DateTimeExtensions::FromUnixTime(int seconds) {
    return DateTime(std::chrono::seconds(seconds));
}

std::string DateTimeExtensions::ToHhMmSs(int seconds) {
    // Widened before the sign is dropped, because INT_MIN has no positive int counterpart.
    const int64_t size = std::llabs(int64_t{seconds});
    return fmt::format("{:02}:{:02}:{:02}", size / 3600 % 24, size / 60 % 60, size % 60);
}

}  // namespace QuillonCommon::Common::Extensions
