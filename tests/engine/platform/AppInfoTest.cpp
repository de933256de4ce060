/*
 * Checks the program's identity strings and the one-line description of the operating system. The
 * version has to agree with the project line of the build script, read from the source tree at run
 * time, so both must change together. Parsing and formatting get fixed strings; only the final
 * checks ask the host, which must be Linux.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/platform/AppInfo.h"
#include "tests/support/TempFolder.h"

using engine::AppInfo;

TEST(AppInfoTest, IdentityComesFromTheBuild) {
    EXPECT_EQ(AppInfo::Identifier(), "com.vardo.cuptoss");
    const std::string cmake = testing_support::ReadText(CUPTOSS_SOURCE_DIR "/CMakeLists.txt");
    std::smatch m;
    // VERSION must directly follow the project name for this to match; m[1] then holds just the
    // digits and dots.
    ASSERT_TRUE(std::regex_search(cmake, m, std::regex(R"(project\(\w+ VERSION ([0-9.]+))")));
    EXPECT_EQ(AppInfo::Version(), m[1].str());
    // Later compared with a remote minimum: two to four numeric components.
    EXPECT_TRUE(
        std::regex_match(std::string(AppInfo::Version()), std::regex(R"([0-9]+(\.[0-9]+){1,3})")));
}

TEST(AppInfoTest, ReadsThePrettyNameOfAnOsReleaseFile) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"# comment\r\nPRETTY_NAME='Arch Linux'\r\n", "Arch Linux"},
        {"PRETTY_NAME=Plain", "Plain"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\o/\"", "Say \"hi\" \\o/"},
        {"XPRETTY_NAME=\"no\"\nNAME=x\n", ""},
        {"", ""},
    };
    // Either kind of quote is stripped and backslash escapes are undone. The key must begin its
    // line, so XPRETTY_NAME yields an empty string.
    for (const Case& c : cases) EXPECT_EQ(AppInfo::PrettyName(c.text), c.expected) << c.text;
}

TEST(AppInfoTest, DescribesTheOperatingSystemOnOneLine) {
    EXPECT_EQ(AppInfo::DescribeOperatingSystem("Linux", "6.1.0", "x86_64", "Debian 12"),
              "Linux 6.1.0 x86_64 (Debian 12)");
    EXPECT_EQ(AppInfo::DescribeOperatingSystem("Linux", "6.1.0", "x86_64", ""),
              "Linux 6.1.0 x86_64");
    const std::string os = AppInfo::OperatingSystem();
    // rfind from position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(os.rfind("Linux ", 0), 0u) << os;
    EXPECT_EQ(os.find('\n'), std::string::npos) << os;
}
