// The service windows as the Ui scene's installer wires them: both
// registered with the window manager and hidden at the start, the update
// button opening the project's store page through the project's opener, and
// the state line showing the address.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "tests/app/UiSceneFixture.h"
#include "ui/windows/WindowsController.h"
#include "ui/windows/appupdate/AppUpdateWindowController.h"
#include "ui/windows/commands/ShowModalWindowCommandProvider.h"
#include "ui/windows/noads/NoAdsWindowController.h"

namespace {

using UI::Windows::AppUpdateWindow::AppUpdateWindowController;
using UI::Windows::AppUpdateWindow::AppUpdateWindowView;
using UI::Windows::NoAdsWindow::NoAdsWindowController;
using UI::Windows::NoAdsWindow::NoAdsWindowView;

TEST(ServiceWindowsWiringTest, BothWindowsAreRegisteredHiddenAndWorkThroughTheCommands) {
    engine::Engine engine;
    apptest::RegisterUiScene(engine, [](engine::Scene&) {});
    engine.scenes().LoadScene(app::UiScene::kName);
    engine.Step(1.0f / 60.0f);
    auto state = [&] { return nlohmann::json::parse(app::GameState::Line(engine)); };
    EXPECT_EQ(state()["Windows"], nlohmann::json::array());
    EXPECT_EQ(state()["OpenedUrl"], nullptr);

    engine::Scene& scene = *engine.scenes().GetSceneByName(app::UiScene::kName);
    engine::GameObject& update = *scene.FindObject(AppUpdateWindowView::kObjectName);
    engine::GameObject& noAds = *scene.FindObject(NoAdsWindowView::kObjectName);
    EXPECT_FALSE(update.ActiveSelf());
    EXPECT_FALSE(noAds.ActiveSelf());

    engine::di::Container& container = apptest::UiContainer(engine);
    auto& modal =
        container
            .Resolve<UI::Windows::WindowsController::Commands::ShowModalWindowCommandProvider>();
    modal.Create()->Execute<AppUpdateWindowController>();
    auto& ui = engine.Get<engine::ui::UiSystem>();
    ui.Layout();
    ASSERT_TRUE(ui.Tap(AppUpdateWindowView::kUpdateButtonName));
    EXPECT_EQ(state()["OpenedUrl"], testing_support::kStoreUrl);
    EXPECT_EQ(state()["Windows"], nlohmann::json::array({"AppUpdateWindowController"}));

    // The no-ads window over it closes on a tap and leaves the update window open.
    modal.Create()->Execute<NoAdsWindowController>();
    ui.Layout();
    EXPECT_EQ(state()["Windows"],
              nlohmann::json::array({"AppUpdateWindowController", "NoAdsWindowController"}));
    ui.TapAt({20, 20});
    EXPECT_FALSE(noAds.ActiveSelf());
    EXPECT_TRUE(update.ActiveSelf());
    EXPECT_EQ(state()["Windows"], nlohmann::json::array({"AppUpdateWindowController"}));
}

}  // namespace
