#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/GameState.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/levels/LevelController.h"
#include "gameplay/stage/Stage.h"
#include "gameplay/throwing/BallController.h"
#include "sdk/debugconsole/DebugConsole.h"
#include "tests/support/OfflineServices.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;

// The bot does not miss on the first levels, so a tester's LoseStage fails the
// first stage of each level once, as soon as it can be played; the bot then
// has to get through the restart window too. It also keeps the window stack
// it saw last, for the end of the run.
class StageSpoiler final : public engine::Component {
public:
    std::vector<std::string>* lastWindows = nullptr;

    void Update() override {
        *lastWindows = app::GameState::OpenWindows(engine());
        auto* level = engine().scenes().FindObjectOfType<Gameplay::LevelController>();
        if (!level || level->Level() == spoiled_ || level->ActiveStage() != 0) return;
        if (*lastWindows != std::vector<std::string>{"MainScreenWindowController"}) return;
        for (Gameplay::Stage* stage : engine().scenes().FindObjectsOfType<Gameplay::Stage>())
            if (stage->ballController && stage->ballController->InputEnabled()) {
                spoiled_ = level->Level();
                engine().Get<sdk::DebugConsole>().Run("LoseStage");
                return;
            }
    }

private:
    int spoiled_ = -1;
};

class AdModesRunTest : public testing::TestWithParam<const char*> {};

// Whatever the ad network does, the bot gets through both windows by their
// buttons and the flow moves on: no mode leaves the game behind a window.
TEST_P(AdModesRunTest, TheBotGetsThroughTheRestartAndVictoryWindows) {
    const TempFolder dir;
    std::vector<std::string> args = testing_support::WithOfflineServices(
        {"--headless", "--data-dir", (dir / "data").string(), "--network", "online", "--ads",
         GetParam(), "--autoplay", "2", "--seed", "1"});
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::vector<std::string> lastWindows;
    std::ostringstream out, err;
    const int status = app::Application::Run(views, out, err, std::chrono::steady_clock::now(),
                                             [&](engine::Engine& engine) {
                                                 engine.scenes()
                                                     .PersistentScene()
                                                     .CreateObject("StageSpoiler")
                                                     .AddComponent<StageSpoiler>()
                                                     .lastWindows = &lastWindows;
                                             });
    ASSERT_EQ(status, 0) << err.str();

    std::istringstream lines(out.str());
    int levels = 0;
    for (std::string line; std::getline(lines, line); ++levels) {
        const auto json = nlohmann::json::parse(line);
        EXPECT_EQ(json["level"], levels);
        EXPECT_EQ(json["failures"], 1) << "the restart window came up and let the level go on";
        EXPECT_EQ(json["coins"], 25 * (levels + 1)) << "the claim's flight paid the reward";
    }
    EXPECT_EQ(levels, 2) << out.str();
    EXPECT_EQ(lastWindows, std::vector<std::string>{"MainScreenWindowController"});
}

INSTANTIATE_TEST_SUITE_P(EveryMode, AdModesRunTest,
                         testing::Values("ok", "no-fill", "fail", "never-close", "late-reward",
                                         "very-late-reward"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
