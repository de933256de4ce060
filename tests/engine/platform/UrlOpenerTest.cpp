// The URL opener in its recording mode (a test never starts a browser):
// which addresses pass, in what form, and that refused ones leave no trace
// but a log line.
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::LogCapture;
using engine::UrlOpener;

TEST(UrlOpenerTest, WebAddressesAreRecordedInTheFormTheyWouldBeOpened) {
    // An address as given and the form in which the opener must record it.
    struct Case {
        std::string url;
        std::string opened;
    };
    // The scheme is put in lower case and an empty path becomes "/", while query, fragment and a
    // bracketed IPv6 host with its port pass unchanged.
    const std::vector<Case> cases = {
        {"https://play.google.com/store/apps/details?id=com.vardo.cuptoss",
         "https://play.google.com/store/apps/details?id=com.vardo.cuptoss"},
        {"http://example.com", "http://example.com/"},
        {"HTTPS://example.com/a?b=c#d", "https://example.com/a?b=c#d"},
        {"https://[::1]:8080/x", "https://[::1]:8080/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new opener for each case, so a recorded address cannot be left over from the one
        // before.
        UrlOpener opener(UrlOpener::Mode::Record);
        EXPECT_TRUE(opener.Open(c.url));
        EXPECT_EQ(opener.LastOpenedUrl(), c.opened);
    }
}

TEST(UrlOpenerTest, AnythingButAnHttpOrHttpsAddressIsRefusedAndLogged) {
    // The entry with an embedded NUL passes its length of 30 explicitly (20 characters of address,
    // the NUL, 9 more); built from the literal alone, the string would end at the NUL and be an
    // acceptable address.
    const std::vector<std::string> refused = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "market://details?id=com.vardo.cuptoss",
        "mailto:someone@example.com",
        "ftp://example.com/file",
        "www.example.com",
        "/relative/path",
        "https://",
        "https://example.com/with space",
        "https://example.com/\nX-Injected: 1",
        std::string("https://example.com/\0;rm -rf ~", 30),
        "--help https://example.com",
    };
    UrlOpener opener(UrlOpener::Mode::Record);
    // Recorded first, so that a refusal can be seen to leave the last opened address untouched.
    ASSERT_TRUE(opener.Open("https://example.com/kept"));
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_FALSE(opener.Open(url));
        EXPECT_TRUE(log.Contains("only http and https addresses are opened"));
        EXPECT_EQ(opener.LastOpenedUrl(), "https://example.com/kept");
    }
}
