/*
 * Checks how a list of arguments becomes options or an error text, without starting the
 * application. Each test hands a list to ParseArgs and reads either the options, once the result
 * is ok, or the message that names the flag and the problem. Flags that were not given must remain
 * distinguishable from flags given a zero or a default-like value, which is why many expectations
 * look at empty optionals. Limits are tried on both sides, with the largest accepted value in one
 * test and a value beyond it in another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

using app::CommandLine;
using app::Options;

namespace {
// Names the vector type, so the tests can pass a plain braced list. The views point to string
// literals, which outlive the call.
CommandLine::Result ParseArgs(const std::vector<std::string_view>& args) {
    return CommandLine::Parse(args);
}
}  // namespace

// A value may follow as the next argument or after an equals sign, and both forms have to fill the
// same option.
TEST(CommandLineTest, AcceptsEveryFlagInEitherValueForm) {
    struct Case {
        std::vector<std::string_view> args;
        bool headless;
        std::optional<int> frames;
        std::string dataDir;
        std::optional<uint64_t> seed;
        bool help;
    };
    // The rows also fix some finer rules. Of a repeated flag the last one wins, so 5 and then 7
    // gives 7. Only the first equals sign separates, so "--data-dir=rel/dir=odd" yields
    // "rel/dir=odd". A value may begin with a single dash, as "-dash" does. The largest int and
    // the largest 64-bit unsigned number must still fit, and a frame count of 0 is a value, not an
    // absence.
    const Case cases[] = {
        {{}, false, {}, "", {}, false},
        {{"--headless"}, true, {}, "", {}, false},
        {{"--headless", "--frames", "10"}, true, 10, "", {}, false},
        {{"--frames=0"}, false, 0, "", {}, false},
        {{"--frames", "2147483647"}, false, 2147483647, "", {}, false},
        {{"--frames", "5", "--frames", "7"}, false, 7, "", {}, false},
        {{"--data-dir", "/tmp/x y"}, false, {}, "/tmp/x y", {}, false},
        {{"--data-dir=rel/dir=odd"}, false, {}, "rel/dir=odd", {}, false},
        {{"--data-dir", "-dash"}, false, {}, "-dash", {}, false},
        {{"--seed", "18446744073709551615"}, false, {}, "", 18446744073709551615ull, false},
        {{"--seed=0", "--help"}, false, {}, "", 0, true},
    };
    for (const Case& c : cases) {
        const auto r = ParseArgs(c.args);
        // Stops here on an error, as the options of a failed parse mean nothing for the checks
        // below.
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.options.headless, c.headless);
        EXPECT_EQ(r.options.frames, c.frames);
        EXPECT_EQ(r.options.dataDir.string(), c.dataDir);
        EXPECT_EQ(r.options.seed, c.seed);
        EXPECT_EQ(r.options.help, c.help);
    }
}

TEST(CommandLineTest, TakesTheWindowSizeAndTheScreenshotFile) {
    const auto r =
        ParseArgs({"--window", "720x1280", "--screenshot=shots/a.png", "--frames", "30"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.window, glm::ivec2(720, 1280));
    EXPECT_EQ(r.options.screenshot, "shots/a.png");
    EXPECT_EQ(r.options.frames, 30);
    // Without the flag the size stays empty instead of taking some default here.
    EXPECT_FALSE(ParseArgs({}).options.window);
    // 8192 is the last accepted side. The table of bad arguments holds 8193, which is refused.
    EXPECT_EQ(ParseArgs({"--window", "8192x8192"}).options.window, glm::ivec2(8192));
}

TEST(CommandLineTest, TakesTheStageAndTheAssetsFolder) {
    const auto r = ParseArgs({"--stage", "Stages/Stage07", "--assets=/tmp/content"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.stage, "Stages/Stage07");
    EXPECT_EQ(r.options.assetsDir, "/tmp/content");
    const auto defaults = ParseArgs({});
    EXPECT_FALSE(defaults.options.stage);  // the levels
    // An empty path stands for a folder that was not given, which is possible because "--assets="
    // with nothing after it is an error.
    EXPECT_TRUE(defaults.options.assetsDir.empty());
}

// The expected text is only part of the error, so a row can leave out the wording that does not
// matter to it.
TEST(CommandLineTest, RejectsBadArgumentsNamingTheFlagAndTheProblem) {
    struct Case {
        std::vector<std::string_view> args;
        std::string message;
    };
    // The reason has to fit the value: "-3" is a negative number, "+3" and "1.5" are not whole
    // numbers in the accepted form, and 99999999999 is one that does not fit. A following
    // "--headless" is not swallowed as the value of --frames. Some rows concern pairs: 0 frames
    // are fine alone but not with a screenshot, which needs a frame to show. A stage must be a
    // resource path, so a leading slash or ".." is refused, and a host flag takes a scheme and a
    // host without user, path or query.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "--bogus=1"}, "unknown option '--bogus'"},
        {{"-h"}, "unexpected argument '-h'"},
        {{"level3"}, "unexpected argument 'level3'"},
        {{"--frames"}, "--frames needs a value: --frames N"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--data-dir"}, "--data-dir needs a value: --data-dir DIR"},
        {{"--frames", "ten"}, "invalid value 'ten' for --frames: must be a whole number"},
        {{"--frames", "1.5"}, "invalid value '1.5' for --frames: must be a whole number"},
        {{"--frames", ""}, "invalid value '' for --frames: must be a whole number"},
        {{"--frames", "-3"}, "invalid value '-3' for --frames: must not be negative"},
        {{"--frames=+3"}, "invalid value '+3' for --frames: must be a whole number"},
        {{"--frames", "99999999999"}, "invalid value '99999999999' for --frames: is too large"},
        {{"--seed", "-1"}, "invalid value '-1' for --seed: must not be negative"},
        {{"--seed", "0x10"}, "invalid value '0x10' for --seed: must be a whole number"},
        {{"--data-dir="}, "invalid value '' for --data-dir: must not be empty"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--window", "big"}, "invalid value 'big' for --window: must be WIDTHxHEIGHT"},
        {{"--window", "16384x16384"}, "each from 1 to 8192"},
        {{"--window", "540x8193"}, "invalid value '540x8193' for --window"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--screenshot needs at least one frame"},
        {{"--screenshot=a.png", "--headless"}, "--screenshot needs the window"},
        {{"--stage", "../Stages/Stage01"}, "invalid value '../Stages/Stage01' for --stage"},
        {{"--stage", "/etc/passwd"}, "must be a resource path"},
        {{"--stage="}, "invalid value '' for --stage"},
        {{"--assets="}, "invalid value '' for --assets: must not be empty"},
        {{"--geo-host", "127.0.0.1:8080"}, "must start with http:// or https://"},
        {{"--geo-host", "ftp://geo.example"}, "must start with http:// or https://"},
        {{"--geo-host", "https://"}, "must name a host"},
        {{"--geo-host", "https://geo.example/json/"}, "must be a scheme and a host"},
        {{"--geo-host", "https://evil@geo.example"}, "must be a scheme and a host"},
        {{"--geo-host", "http://geo.example?x=1"}, "must be a scheme and a host"},
        {{"--crosspromo-host", "file:///etc"}, "must start with http:// or https://"},
        {{"--crosspromo-host", "https://promo.example/applications/28"},
         "must be a scheme and a host"},
        {{"--analytics-check-ms", "-5"}, "invalid value '-5' for --analytics-check-ms"},
    };
    for (const Case& c : cases) {
        const auto r = ParseArgs(c.args);
        // The message is streamed in to identify the row, because the loop gives no other hint.
        EXPECT_FALSE(r.ok()) << c.message;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST(CommandLineTest, UsageListsEveryFlagWithItsValue) {
    const std::string usage = CommandLine::Usage();
    // The placeholders are part of the search, so a flag listed without its value fails too. The
    // last text is the default data folder, which the help has to mention.
    for (const char* text :
         {"--headless", "--frames N", "--data-dir DIR", "--seed N", "--help", "--window WxH",
          "--screenshot FILE", "--stage PATH", "--assets DIR", "--geo-host URL",
          "--crosspromo-host URL", "--analytics-check-ms N", ".local/share/com.vardo.cuptoss"})
        EXPECT_NE(usage.find(text), std::string::npos) << text;
}

// The bot and the script are alternatives: each is accepted alone, and leaves the other unset, but
// both together are an error.
TEST(CommandLineTest, TakesTheDriversOfRunsWithoutAPerson) {
    const auto autoplay = ParseArgs({"--headless", "--autoplay", "25", "--seed", "1"});
    ASSERT_TRUE(autoplay.ok()) << autoplay.error;
    EXPECT_EQ(autoplay.options.autoplay, 25);
    EXPECT_TRUE(autoplay.options.script.empty());
    const auto script = ParseArgs({"--script=runs/first.txt"});
    ASSERT_TRUE(script.ok()) << script.error;
    EXPECT_EQ(script.options.script, "runs/first.txt");
    EXPECT_FALSE(script.options.autoplay);

    // Compared in full here, unlike in the table above, so any added or changed wording shows up.
    EXPECT_EQ(ParseArgs({"--autoplay", "-1"}).error,
              "invalid value '-1' for --autoplay: must not be negative");
    EXPECT_EQ(ParseArgs({"--script", ""}).error,
              "invalid value '' for --script: must not be empty");
    EXPECT_EQ(ParseArgs({"--autoplay", "2", "--script", "a.txt"}).error,
              "--autoplay and --script both drive the game; choose one");
}

TEST(CommandLineTest, TakesTheGeolocationHostAndTheAnalyticsCheckTime) {
    // The slash at the end is accepted and kept as typed, so code that appends a path to this host
    // has to expect it. Anything after that slash is refused, as the table of bad arguments shows.
    const auto r = ParseArgs({"--geo-host", "http://127.0.0.1:8080/", "--analytics-check-ms=0",
                              "--crosspromo-host=http://127.0.0.1:8081"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.geoHost, "http://127.0.0.1:8080/");
    EXPECT_EQ(r.options.crossPromoHost, "http://127.0.0.1:8081");
    // 0 is a real setting and differs from a missing flag, which leaves the optional empty.
    EXPECT_EQ(r.options.analyticsCheckMs, 0);
    const auto none = ParseArgs({});
    EXPECT_TRUE(none.options.geoHost.empty());
    EXPECT_TRUE(none.options.crossPromoHost.empty());
    EXPECT_FALSE(none.options.analyticsCheckMs);
}

TEST(CommandLineTest, LogAndStartupTimesAreSwitchesOffByDefault) {
    EXPECT_FALSE(ParseArgs({}).options.log);
    EXPECT_FALSE(ParseArgs({}).options.startupTimes);
    EXPECT_FALSE(ParseArgs({}).options.frameTimes);
    const auto r = ParseArgs({"--log", "--startup-times", "--frame-times"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.log);
    EXPECT_TRUE(r.options.startupTimes);
    EXPECT_TRUE(r.options.frameTimes);
    // Even "=1" is refused, so a switch can be turned on only by its bare name.
    EXPECT_FALSE(ParseArgs({"--log=1"}).ok()) << "a switch takes no value";
    EXPECT_NE(CommandLine::Usage().find("--startup-times"), std::string::npos);
    EXPECT_NE(CommandLine::Usage().find("--frame-times"), std::string::npos);
}

// These options stay empty when their flags are absent, which lets the settings decide. A parser
// that filled in a default would override them without notice.
TEST(CommandLineTest, TakesTheServiceFlagsAndLeavesThemToTheSettingsWhenAbsent) {
    const auto r = ParseArgs({"--ads", "very-late-reward", "--network=offline", "--remote-config",
                              "http://127.0.0.1:8080/remote/config.json?v=2"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.ads, sdk::AdMode::VeryLateReward);
    EXPECT_EQ(r.options.network, engine::NetworkMode::Offline);
    // Unlike the host flags, this one takes a complete address, with port, path and query kept
    // exactly as given.
    EXPECT_EQ(r.options.remoteConfig, "http://127.0.0.1:8080/remote/config.json?v=2");
    // The remaining spellings and their modes. The very late reward is covered by the first call.
    const struct {
        const char* text;
        sdk::AdMode mode;
    } modes[] = {{"ok", sdk::AdMode::Ok},
                 {"no-fill", sdk::AdMode::NoFill},
                 {"fail", sdk::AdMode::Fail},
                 {"never-close", sdk::AdMode::NeverClose},
                 {"late-reward", sdk::AdMode::LateReward}};
    for (const auto& m : modes) EXPECT_EQ(ParseArgs({"--ads", m.text}).options.ads, m.mode);
    EXPECT_EQ(ParseArgs({"--network", "online"}).options.network, engine::NetworkMode::Online);
    // Asking for "auto" is a choice of its own and must not be confused with leaving the flag out,
    // which the defaults below expect to be empty.
    EXPECT_EQ(ParseArgs({"--network", "auto"}).options.network, engine::NetworkMode::Auto);
    EXPECT_EQ(ParseArgs({"--remote-config", "https://example.org/c.json"}).options.remoteConfig,
              "https://example.org/c.json");

    const auto defaults = ParseArgs({});
    EXPECT_FALSE(defaults.options.ads);
    EXPECT_FALSE(defaults.options.network);
    EXPECT_FALSE(defaults.options.remoteConfig);

    const struct {
        std::vector<std::string_view> args;
        std::string message;
    } bad[] = {
        {{"--ads", "OK"}, "invalid value 'OK' for --ads: must be ok, no-fill, fail, never-close"},
        {{"--ads="}, "invalid value '' for --ads"},
        {{"--ads"}, "--ads needs a value: --ads MODE"},
        {{"--network", "wifi"},
         "invalid value 'wifi' for --network: must be online, offline or auto"},
        {{"--remote-config", "ftp://host/c.json"},
         "invalid value 'ftp://host/c.json' for --remote-config: must be an http:// or https://"},
        {{"--remote-config", "127.0.0.1/c.json"}, "for --remote-config"},
        {{"--remote-config", "http://"}, "for --remote-config"},
        {{"--remote-config", "http://a b/"}, "for --remote-config"},
        {{"--remote-config="}, "invalid value '' for --remote-config"},
    };
    for (const auto& c : bad) {
        const auto result = ParseArgs(c.args);
        EXPECT_FALSE(result.ok()) << c.message;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
    // Checked here with their placeholders, as the general usage test does not include these three
    // flags.
    const std::string usage = CommandLine::Usage();
    for (const char* text : {"--ads MODE", "--network MODE", "--remote-config URL"})
        EXPECT_NE(usage.find(text), std::string::npos) << text;
}
