// The project-wide bindings on the game's own assets: the focus/pause relay
// made at once from its template and kept across loads, the loader and the
// atlases (beside the save container and the services the application
// controller needs).
#include <gtest/gtest.h>

#include <vector>

#include "app/GameAssets.h"
#include "app/MonoEventsBroadcaster.h"
#include "app/ProjectMonoInstaller.h"
#include "app/SceneLoader.h"
#include "app/ServicesInstaller.h"
#include "app/SpriteAtlasesContainer.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/save/SaveSystemInstaller.h"
#include "engine/core/Engine.h"
#include "engine/di/DiSystem.h"
#include "tests/support/OfflineServices.h"
#include "tests/support/TempFolder.h"

using Core::MonoEventsBroadcaster;

namespace {

// Members are built top to bottom before the constructor body runs, so the folder exists when its
// path is handed to the installers and the assets are in place before a container is asked for.
// The test bodies decide when that happens.
class ProjectMonoInstallerTest : public ::testing::Test {
protected:
    ProjectMonoInstallerTest() {
        auto& di = engine.Get<engine::di::DiSystem>();
        di.AddProjectInstaller<Installers::ProjectMonoInstaller>();
        di.AddProjectInstaller<QuillonCommon::SaveSystem::SaveSystemInstaller>(data.path());
        di.AddProjectInstaller<QuillonCommon::UserProfile::UserProfileInstaller>();
        QuillonCommon::Geo::GeolocationSettings geo;
        geo.host = testing_support::kRefusedGeoHost;
        di.AddProjectInstaller<Installers::ServicesInstaller>(engine, data.path(), geo);
    }
    // Shutdown runs in the destructor body, while the assets and the data folder still exist.
    ~ProjectMonoInstallerTest() override { engine.Shutdown(); }
    testing_support::TempFolder data;
    engine::Engine engine;
    app::GameAssets assets{engine, {}};
};

TEST_F(ProjectMonoInstallerTest, TheRelayIsMadeWithTheProjectAndKeptAcrossLoads) {
    engine.scenes().Register("Next", [](engine::Scene&) {});
    // This must come before the first call to Project(), since that call builds the container and
    // the relay with it.
    EXPECT_TRUE(engine.scenes().FindObjectsOfType<MonoEventsBroadcaster>().empty());
    engine::di::Container& project = engine.Get<engine::di::DiSystem>().Project();
    const std::vector<MonoEventsBroadcaster*> made =
        engine.scenes().PersistentScene().FindObjectsOfType<MonoEventsBroadcaster>();
    ASSERT_EQ(made.size(), 1u) << "made when the container is built, not on first request";
    EXPECT_EQ(&project.Resolve<MonoEventsBroadcaster>(), made.front());
    engine.scenes().LoadScene("Next");
    engine.Step(1.0f / 60.0f);
    // The vectors hold pointers, so equality means one relay that is the very same object as
    // before the load, not a new one like it.
    EXPECT_EQ(engine.scenes().FindObjectsOfType<MonoEventsBroadcaster>(), made);

    EXPECT_NO_THROW(project.Resolve<Core::Scenes::SceneLoader>());
    const auto& atlases = project.Resolve<Core::Atlases::SpriteAtlasesContainer>();
    EXPECT_EQ(atlases.GetSprite("Rounded").Size(), glm::vec2(64.0f));
}

TEST_F(ProjectMonoInstallerTest, TheEngineFocusAndPauseChangesAreRelayedInOrder) {
    auto& relay = engine.Get<engine::di::DiSystem>().Project().Resolve<MonoEventsBroadcaster>();
    // Besides the empty handlers, only the application controller (focus)
    // and the social network (pause) hear them.
    EXPECT_EQ(relay.ApplicationFocus.Count(), 2u);
    EXPECT_EQ(relay.ApplicationPause.Count(), 2u);
    // Sent before the recorder below subscribes, so these two reach just the handlers counted
    // above and leave no entry in the list.
    EXPECT_NO_THROW(engine.NotifyFocus(false));
    EXPECT_NO_THROW(engine.NotifyPause(true));

    // Both events write to one list, tagged by letter, because two lists would lose the order
    // between focus and pause. The first two notices repeat values already sent above and are
    // still expected, so a repeated value has to be relayed too.
    std::vector<std::pair<char, bool>> heard;
    relay.ApplicationFocus.Subscribe([&](bool focus) { heard.emplace_back('f', focus); });
    relay.ApplicationPause.Subscribe([&](bool paused) { heard.emplace_back('p', paused); });
    engine.NotifyFocus(false);
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    engine.NotifyFocus(true);
    EXPECT_EQ(heard, (std::vector<std::pair<char, bool>>{
                         {'f', false}, {'p', true}, {'p', false}, {'f', true}}));
}

}  // namespace
