// The version check: dotted versions compared component by component, an
// absent component lower than any present one, and the texts that are not
// versions at all, which keep the update window shut; and the store pages'
// settings.
#include "services/appversion/AppVersionComparerService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "services/appversion/AppVersionComparerSettings.h"
#include "services/appversion/DottedVersion.h"
#include "tests/support/TempFolder.h"

using AppVersionComparer::AppVersionComparerService;
using AppVersionComparer::DottedVersion;
using Integration::Scripts::RemoteConfig::GameRemoteConfig;

namespace {

TEST(AppVersionComparerServiceTest, TheUpdateIsAskedForExactlyWhenTheRequiredVersionIsNewer) {
    const struct {
        const char* installed;
        const char* required;
        bool update;
    } cases[] = {
        {"1.0.3", "1.0.3", false},
        {"1.0.3", "1.0.4", true},
        {"1.0.3", "1.1", true},
        {"1.0.3", "1.0", false},
        {"1.0.3", "0.9.9", false},
        {"1.2", "1.2.0", true},  // the absent build component counts lower
        {"1.2.0", "1.2", false},
        {"1.2.0", "1.2.0.0", true},  // and so does an absent revision
        {"1.9", "1.10", true},       // numerically, not as text
        {"1.10", "1.9", false},
        {"2.0", "10.0", true},
        {"1.007", "1.7", false},  // leading zeros read as the same number
        {"0.1.0", "0.1.1", true},
        {"1.2.3.4", "1.2.3.5", true},
        {"4294967296.0", "4294967297.0", true},  // past 32 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + " vs " + c.required);
        GameRemoteConfig config;
        config.minimalAppVersion = c.required;
        const AppVersionComparerService service(config, c.installed);
        EXPECT_EQ(service.IsUpdateApp(), c.update);
        EXPECT_EQ(service.ShouldOpenUpdateWindow(), c.update);
    }
}

TEST(AppVersionComparerServiceTest, TextsThatAreNotDottedVersionsFailTheCheck) {
    const char* invalid[] = {
        "",
        "1",
        "1.2.3.4.5",
        "1..2",
        ".1.2",
        "1.2.",
        "1.-2",
        "-1.2",
        "1.2a",
        "v1.2",
        "1.2 ",
        " 1.2",
        "1,2",
        "+1.2",
        "1.2.x",
        "١.٢",
        "1.99999999999999999999",  // beyond any component the check can hold
    };
    for (const char* text : invalid) {
        SCOPED_TRACE(std::string("'") + text + "'");
        EXPECT_THROW(DottedVersion::Parse(text), std::invalid_argument);
        // Either side invalid: the check fails, and the start keeps the window shut.
        GameRemoteConfig remoteInvalid;
        remoteInvalid.minimalAppVersion = text;
        const AppVersionComparerService badRemote(remoteInvalid, "1.0");
        EXPECT_THROW((void)badRemote.IsUpdateApp(), std::invalid_argument);
        EXPECT_FALSE(badRemote.ShouldOpenUpdateWindow());
        GameRemoteConfig remoteNewer;
        remoteNewer.minimalAppVersion = "99.0";
        const AppVersionComparerService badInstalled(remoteNewer, text);
        EXPECT_THROW((void)badInstalled.IsUpdateApp(), std::invalid_argument);
        EXPECT_FALSE(badInstalled.ShouldOpenUpdateWindow());
    }
}

TEST(AppVersionComparerServiceTest, TheInstalledVersionIsTheBuildsOwnAndReadsTheLiveRemoteValue) {
    GameRemoteConfig config;
    config.minimalAppVersion = std::string(engine::AppInfo::Version());
    const AppVersionComparerService service(config);
    EXPECT_FALSE(service.IsUpdateApp());
    // A remote update after the service was made is what the check sees.
    config.minimalAppVersion = std::string(engine::AppInfo::Version()) + ".1";
    EXPECT_TRUE(service.IsUpdateApp());
}

}  // namespace

namespace {

using AppVersionComparer::AppVersionComparerSettings;

// The store pages are handed to the system's opener, so only web addresses are accepted.
TEST(AppVersionComparerSettingsTest, OnlyWebAddressesAreAcceptedAsStorePages) {
    const std::string good = "https://play.google.com/store/apps/details?id=com.vardo.cuptoss";
    const struct {
        std::string ios, android;
        bool accepted;
    } cases[] = {
        {"https://apps.apple.com/app/id1", good, true},
        {"http://example.com/app", good, true},
        {"https://apps.apple.com/app/id1", "market://details?id=com.vardo.cuptoss", false},
        {"file:///etc/passwd", good, false},
        {"javascript:alert(1)", good, false},
        {"", good, false},
        {"https://apps.apple.com/app/id1", "https://", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ios + " / " + c.android);
        testing_support::TempFolder dir;
        std::filesystem::create_directories(dir.path() / "Settings");
        const nlohmann::json file = {{"IosStoreUrl", c.ios}, {"AndroidStoreUrl", c.android}};
        testing_support::WriteText(dir.path() / "Settings" / "AppVersionComparerSettings.json",
                                   file.dump());
        engine::Engine engine;
        auto& library = engine.Get<engine::AssetLibrary>();
        library.SetRoot(dir.path());
        if (c.accepted) {
            const auto settings =
                library.Load<AppVersionComparerSettings>(AppVersionComparerSettings::kResourcePath);
            EXPECT_EQ(settings->GetStoreUrl(), c.android);  // this build plays the Android one
        } else {
            EXPECT_THROW(
                library.Load<AppVersionComparerSettings>(AppVersionComparerSettings::kResourcePath),
                engine::ContentError);
        }
    }
}

}  // namespace
