/*
 * Runs the show, modal show and hide commands from the scene's container and checks that they act
 * on one window manager. SetUp fills the project and scene containers, then registers two counting
 * windows with the manager resolved from there, not with the fixture's own. The test then opens
 * and closes windows through providers and factories in turn, reading the stack after most steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "app/UiScene.h"
#include "app/UiSceneInstaller.h"
#include "engine/di/Container.h"
#include "tests/support/ServiceWindowsProject.h"
#include "ui/windows/commands/HideWindowCommandProvider.h"
#include "ui/windows/commands/ShowModalWindowCommandProvider.h"
#include "ui/windows/commands/ShowWindowCommandProvider.h"

namespace uitest {
namespace {

using ::testing::ElementsAre;
namespace commands = UI::Windows::WindowsController::Commands;

class WindowCommandsTest : public WindowFixture {
protected:
    void SetUp() override {
        // The installer's own windows need their views and the project's bindings.
        testing_support::BuildUiSceneContainers(project, container, scene);
        // Registration needs the containers built first, since manager() resolves from them.
        manager().RegisterWindow<MainScreenWindowController>(main);
        manager().RegisterWindow<AppUpdateWindowController>(update);
    }
    UI::Windows::WindowsController::WindowsController& manager() {
        return container.Resolve<UI::Windows::WindowsController::WindowsController>();
    }

    // The parent container is declared first because the scene's container keeps a pointer to it.
    engine::di::Container project;
    engine::di::Container container{&project, &scene};
    MainScreenWindowController& main = AddWindow<MainScreenWindowController>("Main");
    AppUpdateWindowController& update = AddWindow<AppUpdateWindowController>("Update", true);
};

TEST_F(WindowCommandsTest, CommandsFromProvidersAndFactoriesDriveTheOneWindowManager) {
    auto& showProvider = container.Resolve<commands::ShowWindowCommandProvider>();
    // Creating a command opens nothing: second is never executed, and the stack below holds just
    // the two windows that were.
    auto first = showProvider.Create();
    auto second = showProvider.Create();
    EXPECT_NE(first.get(), second.get());  // a new command per use
    first->Execute<MainScreenWindowController>();
    container.Resolve<commands::ShowModalWindowCommandProvider>()
        .Create()
        ->Execute<AppUpdateWindowController>();
    EXPECT_THAT(manager().OpenedWindowNames(),
                ElementsAre("MainScreenWindowController", "AppUpdateWindowController"));
    EXPECT_TRUE(Shown("Main"));

    container.Resolve<commands::HideWindowCommandProvider>().Create()->Execute();
    EXPECT_THAT(manager().OpenedWindowNames(), ElementsAre("MainScreenWindowController"));
    // The plain show hides Main but keeps it on the stack, so the names match the modal case above
    // and only Shown tells the two apart.
    container.Resolve<commands::Factories::ShowWindowCommandFactory>()
        .Create()
        ->Execute<AppUpdateWindowController>();
    EXPECT_THAT(manager().OpenedWindowNames(),
                ElementsAre("MainScreenWindowController", "AppUpdateWindowController"));
    EXPECT_FALSE(Shown("Main"));
    // Hiding Update brings Main back, and the modal show that follows leaves it visible, so both
    // are up at the end.
    container.Resolve<commands::Factories::HideWindowCommandFactory>().Create()->Execute();
    container.Resolve<commands::Factories::ShowModalWindowCommandFactory>()
        .Create()
        ->Execute<AppUpdateWindowController>();
    EXPECT_TRUE(Shown("Main"));
    EXPECT_TRUE(Shown("Update"));
}

}  // namespace
}  // namespace uitest
