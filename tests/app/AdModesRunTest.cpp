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
#include "engine/di/DiSystem.h"
#include "gameplay/levels/LevelController.h"
#include "gameplay/stage/Stage.h"
#include "gameplay/throwing/BallController.h"
#include "sdk/debugconsole/DebugConsole.h"
#include "services/ads/IAdsAdapter.h"
#include "tests/support/OfflineServices.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;

const std::vector<std::string> kMainScreenOnly{"MainScreenWindowController"};

// What the tester saw, kept past the run.
struct Seen {
    int restarts = 0;  // levels built again after a failure
    std::vector<std::string> lastWindows;
};

// A tester beside the bot. The bot does not miss on the first levels, so the
// tester fails the first stage of the second level once (LoseStage), as soon
// as it can be played, and the bot has to get through the restart window too
// (by then the network has had time to load its first video). With
// `strayAd` it first shows an interstitial straight through the ad network,
// out of the facade's sight, so no give-up takes it away.
class Tester final : public engine::Component {
public:
    Seen* seen = nullptr;
    bool strayAd = false;

    void Update() override {
        seen->lastWindows = app::GameState::OpenWindows(engine());
        auto* level = engine().scenes().FindObjectOfType<Gameplay::LevelController>();
        if (!level) return;
        if (level_.Get() != level) {
            level->OnLevelCreatedEvent().Subscribe(this, &Tester::OnLevelCreated);
            level_ = level;
        }
        if (seen->lastWindows != kMainScreenOnly || !Playable()) return;
        if (strayAd && !strayShown_) return ShowStrayAd();
        if (level->Level() != kSpoiledLevel || spoiled_ || level->ActiveStage() != 0) return;
        spoiled_ = true;
        engine().Get<sdk::DebugConsole>().Run("LoseStage");
    }
    void OnDestroy() override {
        if (auto* level = level_.Get())
            level->OnLevelCreatedEvent().Unsubscribe(this, &Tester::OnLevelCreated);
    }

private:
    void OnLevelCreated() {
        if (spoiled_ && level_->Level() == kSpoiledLevel) ++seen->restarts;
    }
    bool Playable() {
        for (Gameplay::Stage* stage : engine().scenes().FindObjectsOfType<Gameplay::Stage>())
            if (stage->ballController && stage->ballController->InputEnabled()) return true;
        return false;
    }
    void ShowStrayAd() {
        auto& ads = engine()
                        .Get<engine::di::DiSystem>()
                        .Project()
                        .Resolve<Integration::Scripts::Ads::IAdsAdapter>();
        if (!ads.IsInterstitialReady()) return;
        ads.ShowInterstitial();
        strayShown_ = true;
    }

    engine::Ref<Gameplay::LevelController> level_;
    static constexpr int kSpoiledLevel = 1;
    bool spoiled_ = false;
    bool strayShown_ = false;
};

struct Outcome {
    int status = -1;
    std::string err;
    std::vector<nlohmann::json> lines;
    Seen seen;
};

// The bot plays two levels headless with the ad network in `mode`, the tester beside it.
Outcome RunBot(const std::string& mode, bool strayAd) {
    const TempFolder dir;
    std::vector<std::string> args = testing_support::WithOfflineServices(
        {"--headless", "--data-dir", (dir / "data").string(), "--network", "online", "--ads", mode,
         "--autoplay", "2", "--seed", "1"});
    const std::vector<std::string_view> views(args.begin(), args.end());
    Outcome outcome;
    std::ostringstream out, err;
    outcome.status = app::Application::Run(
        views, out, err, std::chrono::steady_clock::now(), [&](engine::Engine& engine) {
            auto& tester =
                engine.scenes().PersistentScene().CreateObject("Tester").AddComponent<Tester>();
            tester.seen = &outcome.seen;
            tester.strayAd = strayAd;
        });
    outcome.err = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        outcome.lines.push_back(nlohmann::json::parse(line));
    return outcome;
}

struct ModeCase {
    const char* mode;
    bool continues;  // the video pays, so the failed stage goes on rather than the level restarting
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.mode;
}

class AdModesRunTest : public testing::TestWithParam<ModeCase> {};

// Whatever the ad network does, the bot gets through both windows by their
// buttons and the flow moves on: no mode leaves the game behind a window.
TEST_P(AdModesRunTest, TheBotGetsThroughTheRestartAndVictoryWindows) {
    const Outcome r = RunBot(GetParam().mode, false);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r.lines[i]["level"], i);
        EXPECT_EQ(r.lines[i]["coins"], 25 * (i + 1)) << "the claim's flight paid the reward";
    }
    EXPECT_EQ(r.lines[1]["failures"], 1) << "the restart window came up and let the level go on";
    EXPECT_EQ(r.seen.restarts, GetParam().continues ? 0 : 1);
    EXPECT_EQ(r.seen.lastWindows, kMainScreenOnly);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, AdModesRunTest,
                         testing::Values(ModeCase{"ok", true}, ModeCase{"no-fill", false},
                                         ModeCase{"fail", false}, ModeCase{"never-close", false},
                                         ModeCase{"late-reward", true},
                                         ModeCase{"very-late-reward", false}),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                             std::string name = info.param.mode;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// An ad up where nothing will take it away holds the game still; the bot
// presses back, as a player would, once the facade's give-up is well past.
TEST(AdModesRunTest, TheBotTakesAwayAStrayAdThatNeverClosesWithTheBackGesture) {
    const Outcome r = RunBot("never-close", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.seen.lastWindows, kMainScreenOnly);
}

}  // namespace
