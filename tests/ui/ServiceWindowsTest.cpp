// The app-update and no-ads windows in a Ui scene with a main screen below
// them: the update button opens the store page on every tap and leaves the
// window open; the no-ads window closes on a tap anywhere on it.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/platform/UrlOpener.h"
#include "services/appversion/AppVersionComparerSettings.h"
#include "tests/ui/WindowFixture.h"
#include "ui/windows/appupdate/AppUpdateWindowController.h"
#include "ui/windows/appupdate/AppUpdateWindowView.h"
#include "ui/windows/commands/factories/HideWindowCommandFactory.h"
#include "ui/windows/noads/NoAdsWindowController.h"
#include "ui/windows/noads/NoAdsWindowView.h"

namespace {

namespace AppUpdate = UI::Windows::AppUpdateWindow;
namespace NoAds = UI::Windows::NoAdsWindow;
namespace Commands = UI::Windows::WindowsController::Commands;

// Puts a main screen at the bottom of the window stack before a derived fixture adds its own
// window. The base constructor has finished by the time derived members are built, so the main
// screen is already open then.
class ServiceWindowsTest : public uitest::WindowFixture {
protected:
    ServiceWindowsTest() {
        windows.RegisterWindow<uitest::MainScreenWindowController>(main);
        windows.ShowWindow<uitest::MainScreenWindowController>();
        ui.SetScreenSize({540, 960});
    }
    // The names come bottom first: the main screen, then what was opened over it.
    std::vector<std::string> Opened() const { return windows.OpenedWindowNames(); }

    uitest::MainScreenWindowController& main =
        AddWindow<uitest::MainScreenWindowController>("MainScreen");
};

// The view, settings and opener are declared ahead of the controller that takes them. The
// constructor body then fills in the settings, initialises the controller and only after that
// registers and shows it.
class AppUpdateWindowTest : public ServiceWindowsTest {
protected:
    AppUpdateWindowTest() {
        // The two stores have different addresses, so the tests also show which one is used: here
        // it is the Android one.
        settings.IosStoreUrl = "https://apps.apple.com/app/id1";
        settings.AndroidStoreUrl = "https://play.example.com/store/apps/details?id=first";
        controller.Initialize();
        windows.RegisterWindow<AppUpdate::AppUpdateWindowController>(controller);
        // A modal window leaves the one below visible, unlike ShowWindow, which the no-ads test
        // uses to replace it.
        windows.ShowModalWindow<AppUpdate::AppUpdateWindowController>();
        ui.Layout();
    }

    AppUpdate::AppUpdateWindowView& view =
        AppUpdate::AppUpdateWindowView::Create(canvas.rectTransform(), style);
    AppVersionComparer::AppVersionComparerSettings settings;
    engine::UrlOpener opener{engine::UrlOpener::Mode::Record};
    AppUpdate::AppUpdateWindowController controller{view, settings, opener};
};

TEST_F(AppUpdateWindowTest, EachTapOfTheButtonOpensTheStorePageAndTheWindowStays) {
    EXPECT_TRUE(view.gameObject().ActiveSelf());
    EXPECT_TRUE(Shown("MainScreen"));  // modal: the main screen stays visible below
    EXPECT_EQ(opener.LastOpenedUrl(), "");

    ASSERT_TRUE(ui.Tap(AppUpdate::AppUpdateWindowView::kUpdateButtonName));
    EXPECT_EQ(opener.LastOpenedUrl(), "https://play.example.com/store/apps/details?id=first");
    // The second tap opens the page again, as the settings say it now.
    settings.AndroidStoreUrl = "https://play.example.com/store/apps/details?id=second";
    ASSERT_TRUE(ui.Tap(AppUpdate::AppUpdateWindowView::kUpdateButtonName));
    EXPECT_EQ(opener.LastOpenedUrl(), "https://play.example.com/store/apps/details?id=second");

    EXPECT_TRUE(view.gameObject().ActiveSelf());
    EXPECT_EQ(Opened(), (std::vector<std::string>{"MainScreenWindowController",
                                                  "AppUpdateWindowController"}));
    // A tap beside the panel lands on the modal backdrop and closes nothing either.
    ui.TapAt({10, 10});
    EXPECT_TRUE(view.gameObject().ActiveSelf());
    // Still two entries, so neither the button nor the backdrop took a window off the stack.
    EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(AppUpdateWindowTest, AfterDisposeTheButtonNoLongerOpensAnything) {
    controller.Dispose();
    // The result of the tap is left open. What counts is that the opener recorded nothing, so the
    // button's handler is gone.
    ui.Tap(AppUpdate::AppUpdateWindowView::kUpdateButtonName);
    EXPECT_EQ(opener.LastOpenedUrl(), "");
}

TEST_F(AppUpdateWindowTest, AViewWithoutItsButtonIsRefusedWhenItWakes) {
    // Makes a bare window root and adds the view by hand, because Create would also build the
    // button. The view wakes inside AddComponent, so the exception comes out of that call.
    engine::ui::RectTransform& root = style.WindowRoot(canvas.rectTransform(), "Broken", true);
    EXPECT_THROW(root.gameObject().AddComponent<AppUpdate::AppUpdateWindowView>(),
                 std::logic_error);
}

// Closes its window through the real hide command, resolved from a container, so a tap runs the
// whole path from view to controller to command to window manager.
class NoAdsWindowTest : public ServiceWindowsTest {
protected:
    NoAdsWindowTest() {
        // Bound as an existing instance, so the hide command works on the very manager the test
        // inspects.
        container.Bind<UI::Windows::WindowsController::WindowsController>().FromInstance(windows);
        container.BindFactory<Commands::Factories::HideWindowCommandFactory>();
        container.Bind<Commands::HideWindowCommandProvider>().AsSingle();
        // The bindings have to be complete before Build, and the provider is resolved only after
        // it. That is why the controller is an optional filled in here and not a plain member.
        container.Build();
        controller.emplace(view, container.Resolve<Commands::HideWindowCommandProvider>());
        controller->Initialize();
        windows.RegisterWindow<NoAds::NoAdsWindowController>(*controller);
    }
    // A destructor body runs before the members are destroyed, so the controller lets go while its
    // view still exists.
    ~NoAdsWindowTest() override { controller->Dispose(); }

    NoAds::NoAdsWindowView& view = NoAds::NoAdsWindowView::Create(canvas.rectTransform(), style);
    engine::di::Container container{nullptr, &scene};
    std::optional<NoAds::NoAdsWindowController> controller;
};

TEST_F(NoAdsWindowTest, ATapAnywhereClosesItAndBringsBackTheWindowBelow) {
    // The screen is 540 by 960, so its centre is (270, 480), and the two corner points lie 5 units
    // in from the edges.
    const struct {
        const char* where;
        glm::vec2 at;
    } taps[] = {
        {"the panel's centre", {270, 480}},
        {"the backdrop's top left corner", {5, 5}},
        {"the backdrop's bottom right corner", {535, 955}},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.where);
        // Opened over the main screen in place of it, so closing must bring it back.
        windows.ShowWindow<NoAds::NoAdsWindowController>();
        ui.Layout();
        ASSERT_TRUE(view.gameObject().ActiveSelf());
        ASSERT_FALSE(Shown("MainScreen"));
        ui.TapAt(tap.at);
        EXPECT_FALSE(view.gameObject().ActiveSelf());
        EXPECT_TRUE(Shown("MainScreen"));
        // The no-ads window must be off the list and not just hidden. This also puts the next
        // round back in the same starting state.
        EXPECT_EQ(Opened(), std::vector<std::string>{"MainScreenWindowController"});
    }
}

}  // namespace
