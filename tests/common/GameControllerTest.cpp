// The common library's saver, made by its installer on first request: it
// saves every record on focus loss (not on focus gain) and when destroyed.
#include "common/GameController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/CommonInstaller.h"
#include "common/profile/UserData.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/save/DataContainer.h"
#include "common/save/SaveSystemInstaller.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "tests/support/TempFolder.h"

using QuillonCommon::Common::Controller::GameController;
using QuillonCommon::SaveSystem::DataContainer;
using QuillonCommon::UserProfile::UserData;

// Each save is told apart by the name it writes: "Kim" for the focus change and "Lee" for the
// destruction.
TEST(GameControllerTest, SavesOnFocusLossAndWhenDestroyedButNotOnFocusGain) {
    testing_support::TempFolder data;
    // The engine is made outside the block so that it outlives the container, which is gone before
    // Shutdown runs.
    engine::Engine engine;
    {
        engine::di::Container container(nullptr, &engine.scenes().CreateScene("Project"));
        container.Install<QuillonCommon::SaveSystem::SaveSystemInstaller>(data.path());
        container.Install<QuillonCommon::UserProfile::UserProfileInstaller>();
        container.Install<QuillonCommon::CommonInstaller>();
        container.Build();
        auto& saves = container.Resolve<DataContainer>();
        const std::filesystem::path file = saves.GetContainerPath<UserData>();
        // Reads the file afresh at each call, so it reports what has reached the disk and not what
        // the record holds in memory.
        auto saved = [&] {
            return testing_support::ReadText(file).find("\"Kim\"") != std::string::npos;
        };

        EXPECT_TRUE(engine.scenes().FindObjectsOfType<GameController>().empty())
            << "made only when asked for";
        GameController& controller = container.Resolve<GameController>();
        EXPECT_EQ(&container.Resolve<GameController>(), &controller);
        saves.GetData<UserData>().Name = "Kim";
        // Focus gain comes first: after a focus loss the name would already be in the file and
        // this check could prove nothing.
        engine.NotifyFocus(true);
        EXPECT_FALSE(saved());
        engine.NotifyFocus(false);
        EXPECT_TRUE(saved());

        // No focus change follows, so "Lee" can reach the file only through the destruction. The
        // file is read inside the block, while the container and its records still exist.
        saves.GetData<UserData>().Name = "Lee";
        engine.scenes().Destroy(controller.gameObject());
        engine.Step(1 / 60.f);
        EXPECT_NE(testing_support::ReadText(file).find("\"Lee\""), std::string::npos);
    }
    engine.Shutdown();
}
