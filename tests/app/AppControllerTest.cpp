// The application controller on the project-wide container as the program
// builds it: analytics and the first session at start, the session's end and
// a save on focus loss, a session start (and no save) on focus gain, and the
// save at the end.
#include "app/AppController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameAssets.h"
#include "app/ProjectMonoInstaller.h"
#include "app/ServicesInstaller.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/save/DataContainer.h"
#include "common/save/SaveSystemInstaller.h"
#include "engine/core/Engine.h"
#include "engine/di/DiSystem.h"
#include "services/analytics/AnalyticsData.h"
#include "services/analytics/UtcClock.h"
#include "tests/support/OfflineServices.h"
#include "tests/support/TempFolder.h"

using Integration::Scripts::Analytics::AnalyticsData;
using Integration::Scripts::Analytics::UtcClock;
using nlohmann::json;

namespace {

// The frozen clock starts here, and the expected times are written as offsets from it.
constexpr int64_t kStart = 1767225600;

class AppControllerTest : public ::testing::Test {
protected:
    // Only registers the installers. The container is asked for in Start(), so a test can still
    // prepare things before the first session opens.
    AppControllerTest() {
        auto& di = engine.Get<engine::di::DiSystem>();
        di.AddProjectInstaller<Installers::ProjectMonoInstaller>();
        di.AddProjectInstaller<QuillonCommon::SaveSystem::SaveSystemInstaller>(data.path());
        di.AddProjectInstaller<QuillonCommon::UserProfile::UserProfileInstaller>();
        QuillonCommon::Geo::GeolocationSettings geo;
        // A host that refuses connections keeps the geolocation request from depending on a
        // network.
        geo.host = testing_support::kRefusedGeoHost;
        di.AddProjectInstaller<Installers::ServicesInstaller>(engine, data.path(), geo);
    }
    // Runs while the assets, the data folder and the frozen clock still exist, since members are
    // destroyed after this body. A test may already have shut the engine down, so a second call
    // has to be harmless.
    ~AppControllerTest() override { engine.Shutdown(); }

    void Start() { engine.Get<engine::di::DiSystem>().Project(); }
    // The record in memory. Comparing it with File(), the saved copy, shows whether a change has
    // been written yet.
    AnalyticsData& Record() {
        return engine.Get<engine::di::DiSystem>()
            .Project()
            .Resolve<QuillonCommon::SaveSystem::DataContainer>()
            .GetData<AnalyticsData>();
    }
    json File() { return json::parse(testing_support::ReadText(data / "Saves/AnalyticsData.sav")); }

    // Declared first, so time is frozen before the engine is built and stays so until the engine
    // is gone.
    UtcClock::Frozen clock{UtcClock::TimePoint(std::chrono::seconds(kStart))};
    testing_support::TempFolder data;
    engine::Engine engine;
    app::GameAssets assets{engine, {}};
};

TEST_F(AppControllerTest, FocusLossEndsTheSessionThenSavesAndFocusGainOnlyStartsOne) {
    Start();
    // The file can be read at this point, so the start itself has already saved a record, with no
    // end time yet.
    EXPECT_EQ(File()["_endSessionTime"], 0);
    clock.Advance(std::chrono::seconds(2));
    engine.NotifyFocus(false);
    EXPECT_EQ(File()["_endSessionTime"], kStart + 2) << "saved after the session's end";

    // The pause has to be long enough for the focus gain to open session 1 instead of carrying on
    // with session 0.
    clock.Advance(std::chrono::seconds(400));
    engine.NotifyFocus(true);
    EXPECT_EQ(Record().SessionId(), 1);
    EXPECT_EQ(File()["_sessionId"], 0) << "a focus gain does not save";

    // The session's start waits in the outbox until the next focus loss writes it.
    const std::filesystem::path outbox = data / "Outbox/secondary-analytics.jsonl";
    EXPECT_FALSE(std::filesystem::exists(outbox));
    // This second loss is what flushes the waiting event.
    engine.NotifyFocus(false);
    EXPECT_NE(testing_support::ReadText(outbox).find("\"session_start\""), std::string::npos);
}

TEST_F(AppControllerTest, TheEndSavesAgainAfterAFocusLossHadSaved) {
    Start();
    // Saves session 0. The gain after the pause then opens session 1 in memory only, so the file
    // still says 0 until the shutdown writes it. An end that skipped its save because of this
    // earlier one would lose session 1.
    engine.NotifyFocus(false);
    clock.Advance(std::chrono::seconds(301));
    engine.NotifyFocus(true);
    EXPECT_EQ(File()["_sessionId"], 0);
    engine.Shutdown();
    EXPECT_EQ(File()["_sessionId"], 1);
}

TEST_F(AppControllerTest, AnEndWithFocusEndsTheSessionThenAndOneWithoutKeepsTheLoss) {
    struct Case {
        bool loseFocus;
        int64_t ended;
    };
    // With focus kept, the session ends at the shutdown, 2 + 7 = 9 s after the start. With focus
    // lost at 2 s, the shutdown at 9 s must leave that earlier end time in place.
    for (const Case c : {Case{false, kStart + 9}, Case{true, kStart + 2}}) {
        testing_support::TempFolder folder;
        // The previous case moved the shared clock on by 9 s, so it is set back before the new
        // engine is built.
        clock.Set(UtcClock::TimePoint{std::chrono::seconds(kStart)});
        engine::Engine run;
        auto& di = run.Get<engine::di::DiSystem>();
        di.AddProjectInstaller<Installers::ProjectMonoInstaller>();
        di.AddProjectInstaller<QuillonCommon::SaveSystem::SaveSystemInstaller>(folder.path());
        di.AddProjectInstaller<QuillonCommon::UserProfile::UserProfileInstaller>();
        QuillonCommon::Geo::GeolocationSettings geo;
        geo.host = testing_support::kRefusedGeoHost;
        di.AddProjectInstaller<Installers::ServicesInstaller>(run, folder.path(), geo);
        app::GameAssets runAssets(run, {});
        di.Project();
        clock.Advance(std::chrono::seconds(2));
        if (c.loseFocus) run.NotifyFocus(false);
        clock.Advance(std::chrono::seconds(7));
        // Shut down by hand, because the file is read before the engine goes out of scope.
        run.Shutdown();
        EXPECT_EQ(json::parse(testing_support::ReadText(
                      folder / "Saves/AnalyticsData.sav"))["_endSessionTime"],
                  c.ended)
            << c.loseFocus;
    }
}

}  // namespace
