/*
 * Exercises the window manager's stack with four counting windows: what a plain show, a modal show
 * and a hide do to the stack, to the visible roots and to sibling order. Failures for unknown and
 * doubly registered classes are covered too, as is the blocking of taps by a modal window. Roots
 * start active, so the tests read the stack as well as visibility.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "WindowFixture.h"
#include "engine/ui/Button.h"

namespace uitest {
namespace {

using ::testing::ElementsAre;
using UI::Windows::WindowsController::WindowsController;

class WindowsControllerTest : public WindowFixture {
protected:
    void SetUp() override {
        windows.RegisterWindow<RestartWindowController>(restart);
        windows.RegisterWindow<VictoryWindowController>(victory);
        windows.RegisterWindow<MainScreenWindowController>(main);
        windows.RegisterWindow<AppUpdateWindowController>(update);
    }
    // Bottom window first, front window last.
    std::vector<std::string> Stack() const { return windows.OpenedWindowNames(); }

    // The order of these members sets the sibling order under the canvas: Main 0, Restart 1,
    // Victory 2, Update 3. The sibling test relies on it, while the order of registration in SetUp
    // does not matter.
    MainScreenWindowController& main = AddWindow<MainScreenWindowController>("Main");
    RestartWindowController& restart = AddWindow<RestartWindowController>("Restart");
    VictoryWindowController& victory = AddWindow<VictoryWindowController>("Victory");
    AppUpdateWindowController& update = AddWindow<AppUpdateWindowController>("Update", true);
};

TEST_F(WindowsControllerTest, TheGameLoopsStackOpensAndClosesWindowsInTurn) {
    windows.ShowWindow<MainScreenWindowController>();
    EXPECT_THAT(Stack(), ElementsAre("MainScreenWindowController"));
    windows.ShowModalWindow<AppUpdateWindowController>();
    EXPECT_THAT(Stack(), ElementsAre("MainScreenWindowController", "AppUpdateWindowController"));
    EXPECT_TRUE(Shown("Main"));  // a modal window leaves the one below visible
    EXPECT_TRUE(Shown("Update"));
    windows.HideWindow();
    EXPECT_FALSE(Shown("Update"));

    // A failed stage, then a completed level: each replaces main and gives it back.
    const struct {
        const char* root;
        const char* controller;
        // Pointers to the instantiated templates let one loop run the same steps for different
        // window classes.
        void (WindowsController::*show)();
    } turns[] = {
        {"Restart", "RestartWindowController",
         &WindowsController::ShowWindow<RestartWindowController>},
        {"Victory", "VictoryWindowController",
         &WindowsController::ShowWindow<VictoryWindowController>},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.root);
        // Taken anew for each turn, because every return to Main raises the count by one.
        const int mainShown = main.shown;
        (windows.*turn.show)();
        EXPECT_THAT(Stack(), ElementsAre("MainScreenWindowController", turn.controller));
        EXPECT_FALSE(Shown("Main"));
        EXPECT_TRUE(Shown(turn.root));
        windows.HideWindow();
        EXPECT_THAT(Stack(), ElementsAre("MainScreenWindowController"));
        EXPECT_TRUE(Shown("Main"));
        EXPECT_FALSE(Shown(turn.root));
        EXPECT_EQ(main.shown, mainShown + 1);  // its ShowWindow ran again
    }
}

TEST_F(WindowsControllerTest, ShowingTheFrontWindowAgainStacksItTwiceAndOneHideLeavesItShown) {
    windows.ShowWindow<MainScreenWindowController>();
    windows.ShowWindow<MainScreenWindowController>();
    EXPECT_THAT(Stack(), ElementsAre("MainScreenWindowController", "MainScreenWindowController"));
    EXPECT_TRUE(Shown("Main"));
    windows.HideWindow();
    EXPECT_THAT(Stack(), ElementsAre("MainScreenWindowController"));
    EXPECT_TRUE(Shown("Main"));
    // Two shows make 2, and the hide shows the entry beneath, which is the same window, for a
    // third time.
    EXPECT_EQ(main.shown, 3);
}

TEST_F(WindowsControllerTest, ShowingOverAModalWindowHidesOnlyTheModalOne) {
    windows.ShowWindow<MainScreenWindowController>();
    windows.ShowModalWindow<AppUpdateWindowController>();
    // A plain show hides just the front entry. Main was left visible by the modal show, so it
    // stays visible here under two more windows.
    windows.ShowWindow<RestartWindowController>();
    EXPECT_THAT(Stack(), ElementsAre("MainScreenWindowController", "AppUpdateWindowController",
                                     "RestartWindowController"));
    EXPECT_TRUE(Shown("Main"));
    EXPECT_FALSE(Shown("Update"));
    EXPECT_TRUE(Shown("Restart"));
}

TEST_F(WindowsControllerTest, HidingTheLastWindowEmptiesTheStackAndHidingAgainDoesNothing) {
    windows.ShowWindow<MainScreenWindowController>();
    windows.HideWindow();
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(Shown("Main"));
    EXPECT_EQ(main.shown, 1);  // nothing was shown after it
    // With an empty stack the call must return quietly, without throwing or showing anything.
    windows.HideWindow();
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(Shown("Main"));
}

TEST_F(WindowsControllerTest, ShowingMovesTheViewInFrontOfItsSiblingsEvenWhenActive) {
    ASSERT_TRUE(Shown("Main"));  // as the scene left it
    ASSERT_EQ(SiblingIndex("Main"), 0);
    windows.ShowModalWindow<MainScreenWindowController>();
    // Moving Main to the end shifts the others down: Restart 0, Victory 1, Update 2, Main 3.
    // Showing Restart next gives Victory 0, Update 1, Main 2, Restart 3.
    EXPECT_EQ(SiblingIndex("Main"), 3);
    windows.ShowModalWindow<RestartWindowController>();
    EXPECT_EQ(SiblingIndex("Restart"), 3);
    EXPECT_EQ(SiblingIndex("Main"), 2);
}

TEST_F(WindowsControllerTest, OneControllerMayServeTwoClasses) {
    WindowsController other;
    other.RegisterWindow<MainScreenWindowController>(main);
    // The same controller under a second class is accepted; it is the class that must be unique in
    // a manager, not the controller.
    other.RegisterWindow<RestartWindowController>(main);
    other.ShowWindow<RestartWindowController>();
    EXPECT_TRUE(Shown("Main"));
    // Listed by the controller's own class, whatever it was opened as.
    EXPECT_THAT(other.OpenedWindowNames(), ElementsAre("MainScreenWindowController"));
}

TEST_F(WindowsControllerTest, RegisteringAClassTwiceFailsAndKeepsTheFirst) {
    try {
        // Restart's controller is offered under Main's class, so the counts at the end tell which
        // of the two the manager kept.
        windows.RegisterWindow<MainScreenWindowController>(restart);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "MainScreenWindowController already registered in container");
    }
    windows.ShowWindow<MainScreenWindowController>();
    EXPECT_EQ(main.shown, 1);
    EXPECT_EQ(restart.shown, 0);
}

TEST_F(WindowsControllerTest, ShowingAnUnregisteredClassFailsAfterHidingTheFrontWindow) {
    // Local to this test, so no manager has it registered. The error text is expected to hold the
    // bare class name.
    class NoAdsWindowController final : public CountingController {
        using CountingController::CountingController;
    };
    windows.ShowWindow<MainScreenWindowController>();
    const struct {
        const char* how;
        void (WindowsController::*show)();
        bool mainStaysShown;
    } cases[] = {
        {"modal", &WindowsController::ShowModalWindow<NoAdsWindowController>, true},
        {"in place", &WindowsController::ShowWindow<NoAdsWindowController>, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        try {
            (windows.*c.show)();
            // Unlike FAIL, this does not leave the test, so the remaining case still runs.
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "NoAdsWindowController not registered in container");
        }
        // The failed show adds no entry, and Main keeps its place on the stack even when it has
        // been hidden.
        EXPECT_THAT(Stack(), ElementsAre("MainScreenWindowController"));
        EXPECT_EQ(Shown("Main"), c.mainStaysShown);
    }
}

TEST_F(WindowsControllerTest, AModalWindowTakesTheTapsMeantForTheButtonsItCovers) {
    engine::GameObject& mainRoot = *roots.at("Main");
    int clicks = 0;
    style
        .MakeButton(*mainRoot.GetComponent<engine::ui::RectTransform>(), "PlayButton", "Play",
                    UI::Style::ButtonKind::Primary, {240, 96})
        .onClick.Subscribe([&] { ++clicks; });
    // Update's root is active from the start and lies in front of Main, so Main must be shown,
    // which moves it to the front, before the first tap can reach the button.
    windows.ShowWindow<MainScreenWindowController>();
    ASSERT_TRUE(ui.Tap("PlayButton"));
    EXPECT_EQ(clicks, 1);

    windows.ShowModalWindow<AppUpdateWindowController>();
    // The result is not checked here; the unchanged click count proves that the tap did not get
    // through.
    ui.Tap("PlayButton");
    EXPECT_EQ(clicks, 1);

    windows.HideWindow();
    ui.Tap("PlayButton");
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace uitest
