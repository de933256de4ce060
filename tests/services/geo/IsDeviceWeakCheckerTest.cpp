/*
 * Checks how an operating-system text is turned into an API level and a weak flag, first on fixed
 * texts and then on the machine running the tests.
 */
#include "services/geo/IsDeviceWeakChecker.h"

#include <gtest/gtest.h>

#include <string>

using QuillonCommon::Device::IsDeviceWeakChecker;

TEST(IsDeviceWeakCheckerTest, TheApiLevelAfterTheFirstDashDecides) {
    struct Case {
        std::string text;
        IsDeviceWeakChecker::Result result;
    };
    // The boundary lies between 26, which is weak, and 27, which is not. An unreadable level gives
    // 0 and not weak, although 0 is below 26; the Linux text does so even with 18 after its first
    // dash.
    const Case cases[] = {
        {"Android OS 8.0.0 / API-26 (OPR6.170623.013/4283548)", {26, true}},
        {"Android OS 8.1.0 / API-27 (OPM1.171019.011/4448085)", {27, false}},
        {"Android OS 10 / API-29 (QKQ1.190910.002/V12.0.5.0.QFKMIXM)", {29, false}},
        {"Android OS 4.4 / API-19", {19, true}},
        {"Android OS / API- 9 (x)", {9, true}},
        // This platform's text, and Android-like ones without a readable level.
        {"Linux 6.1.0-18-amd64 x86_64 (Debian GNU/Linux 12 (bookworm))", {0, false}},
        {"Android OS 9 / API-x1 (build)", {0, false}},
        {"Android OS 9", {0, false}},
        {"", {0, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDeviceWeakChecker::Classify(c.text), c.result) << c.text;
}

TEST(IsDeviceWeakCheckerTest, ThisPlatformIsNotWeak) {
    EXPECT_FALSE(IsDeviceWeakChecker::IsDeviceWeak());
    EXPECT_EQ(IsDeviceWeakChecker::androidAPILevel(), 0);
}
