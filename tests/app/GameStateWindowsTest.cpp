/*
 * Opens two windows through the container's show commands and checks that the game's state line
 * names them in the order they were opened. The scene's setup callback creates the two views, the
 * controllers are built on those views, and the manager must know both controllers before a
 * command can show them by type.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/DiSystem.h"
#include "tests/app/UiSceneFixture.h"
#include "ui/screens/base/BaseWindowController.h"
#include "ui/windows/commands/ShowModalWindowCommandProvider.h"
#include "ui/windows/commands/ShowWindowCommandProvider.h"

namespace {

using UI::Screens::Base::BaseWindowController;
using UI::Screens::Base::BaseWindowView;

// The two controllers add nothing to their base. They are separate types because registering and
// showing both go by type, and the state line reports the type's name.
class TestScreenWindowController final : public BaseWindowController {
    using BaseWindowController::BaseWindowController;
};
class TestPopupWindowController final : public BaseWindowController {
    using BaseWindowController::BaseWindowController;
};

TEST(GameStateWindowsTest, TheStateLineListsTheOpenWindowsBottomToTop) {
    engine::Engine engine;
    BaseWindowView* screen = nullptr;
    BaseWindowView* popup = nullptr;
    // The callback sets both pointers while the scene is being built, so the load and the step
    // below must come before the controllers dereference them.
    apptest::RegisterUiScene(engine, [&](engine::Scene& scene) {
        screen = &scene.CreateObject("Screen").AddComponent<BaseWindowView>();
        popup = &scene.CreateObject("Popup").AddComponent<BaseWindowView>();
    });
    engine.scenes().LoadScene("Ui");
    engine.Step(1.0f / 60.0f);
    // Parses a fresh line at each call, so the same lambda serves before and after the windows
    // open.
    auto windows = [&] { return nlohmann::json::parse(app::GameState::Line(engine))["Windows"]; };
    EXPECT_EQ(windows(), nlohmann::json::array());

    engine::di::Container& container = apptest::UiContainer(engine);
    TestScreenWindowController screenController(*screen);
    TestPopupWindowController popupController(*popup);
    auto& manager = container.Resolve<UI::Windows::WindowsController::WindowsController>();
    manager.RegisterWindow<TestScreenWindowController>(screenController);
    manager.RegisterWindow<TestPopupWindowController>(popupController);
    namespace commands = UI::Windows::WindowsController::Commands;
    container.Resolve<commands::ShowWindowCommandProvider>()
        .Create()
        ->Execute<TestScreenWindowController>();
    container.Resolve<commands::ShowModalWindowCommandProvider>()
        .Create()
        ->Execute<TestPopupWindowController>();
    EXPECT_EQ(windows(),
              nlohmann::json::array({"TestScreenWindowController", "TestPopupWindowController"}));
}

}  // namespace
