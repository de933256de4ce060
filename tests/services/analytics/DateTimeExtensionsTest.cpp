/*
 * Checks the conversion of calendar times to whole Unix milliseconds, on both sides of the epoch
 * and on a leap day.
 */
#include "services/analytics/DateTimeExtensions.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/CalendarTime.h"

using Integration::Scripts::Analytics::DateTimeExtensions;
using DateTime = DateTimeExtensions::DateTime;
using namespace std::chrono;

using testing_support::At;

TEST(AnalyticsDateTimeExtensionsTest, MillisecondsCutTheFractionTowardZero) {
    EXPECT_EQ(DateTimeExtensions::NowUnixWithMillis(At(1970y / 1 / 1, 1000500us)), 1000);
    // This is 0.5 ms before the epoch: cutting gives 0, rounding down would give -1.
    EXPECT_EQ(
        DateTimeExtensions::NowUnixWithMillis(At(1969y / 12 / 31, 23h + 59min + 59s + 999500us)),
        0);
    EXPECT_EQ(DateTimeExtensions::NowUnixWithMillis(At(2024y / 2 / 29, 12h + 1ms)), 1709208000001);
}
