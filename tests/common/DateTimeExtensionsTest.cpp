/*
 * Pins down how time points become whole Unix seconds and back, and how a number of seconds
 * becomes countdown text. Each test runs a table of inputs through static functions, so the cases
 * share no state. The tables concentrate on the edges: times before 1970, dates beyond the range
 * of int, and counts of a day or more.
 */
#include "common/DateTimeExtensions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "tests/support/CalendarTime.h"

using QuillonCommon::Common::Extensions::DateTimeExtensions;
using DateTime = DateTimeExtensions::DateTime;
using namespace std::chrono;

using testing_support::At;

TEST(DateTimeExtensionsTest, UnixSecondsCutTheFractionTowardZero) {
    struct Case {
        DateTime time;
        int seconds;
    };
    // 23:59:58.5 on the last day of 1969 is -1.5 s and gives -1, where rounding down would give
    // -2. The years 2100 and 1800 don't fit an int and stop at its limits instead of wrapping.
    const Case cases[] = {
        {At(1970y / 1 / 1, 999ms), 0},
        {At(1970y / 1 / 1, 1s), 1},
        {At(1969y / 12 / 31, 23h + 59min + 59s + 500ms), 0},
        {At(1969y / 12 / 31, 23h + 59min + 58s + 500ms), -1},
        {At(2024y / 2 / 29, 12h), 1709208000},
        {At(2100y / 1 / 1), INT_MAX},
        {At(1800y / 1 / 1), INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeExtensions::ToUnixTime(c.time), c.seconds);
}

TEST(DateTimeExtensionsTest, FromUnixTimeIsTheInverseOfWholeSeconds) {
    for (int seconds : {0, 1, -1, 1709208000, INT_MAX, INT_MIN}) {
        const DateTime t = DateTimeExtensions::FromUnixTime(seconds);
        EXPECT_EQ(DateTimeExtensions::ToUnixTime(t), seconds);
    }
    EXPECT_EQ(DateTimeExtensions::FromUnixTime(86400), At(1970y / 1 / 2));
}

TEST(DateTimeExtensionsTest, CountdownTextDropsWholeDays) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 90000 s is one day and 3600 s, so only 01:00:00 is left. The sign is dropped as well:
    // INT_MIN is 24855 days and 11648 s, which reads 03:14:08.
    const Case cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},      {3725, "01:02:05"},
        {86399, "23:59:59"}, {86400, "00:00:00"},   {90000, "01:00:00"},
        {-3725, "01:02:05"}, {INT_MIN, "03:14:08"}, {INT_MAX, "03:14:07"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeExtensions::ToHhMmSs(c.seconds), c.text);
}
