/*
 * Plays short scripts of game moments against the quest listener and compares what it logs, in
 * order, with what each script should give. Throws and cup hits are raised through events on the
 * gameplay classes, stage and level moments through a fake level, and coins through a real
 * progress, wallet and account. The recording logger collects the result. Each script gets new
 * stores and a new listener, while the engine, the ball and the cup serve them all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgressCoinsAccount.h"
#include "app/QuestEventsListener.h"
#include "common/profile/Currencies.h"
#include "common/profile/UserData.h"
#include "common/profile/UserInventory.h"
#include "common/save/DataContainer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "gameplay/stage/HitCupTrigger.h"
#include "gameplay/throwing/Ball.h"
#include "tests/support/TempFolder.h"

namespace {

using QuillonCommon::Quests::EventType;
using Logged = std::vector<std::pair<EventType, int>>;

// Stands in for the level: the test fires its events by hand, and the getters return fixed values.
// The reward of 25 is not paid by completing this level, so the script ending in L expects no
// coins entry.
struct FakeLevel final : Gameplay::ILevelEventable {
    engine::Event<> created, completed, done, ready, failed;
    engine::Event<>& OnLevelCreatedEvent() override { return created; }
    engine::Event<>& OnLevelCompletedEvent() override { return completed; }
    engine::Event<>& OnStageDoneEvent() override { return done; }
    engine::Event<>& OnStageReadyEvent() override { return ready; }
    engine::Event<>& OnStageFailedEvent() override { return failed; }
    int Level() const override { return 0; }
    int StagesCount() const override { return 1; }
    int ActiveStage() const override { return 0; }
    int Reward() const override { return 25; }
    int ProgressPercent() const override { return 0; }
};

// Flattens the three logging calls into one list. A plain event is stored with 1, so it compares
// equal to one logged with a parameter or value of 1, and the expectations do not say which call
// was used.
struct RecordingLogger final : QuillonCommon::Quests::IEventsLogger {
    Logged logged;
    void LogEvent(EventType type) override { logged.push_back({type, 1}); }
    void LogEventWithParameter(EventType type, int parameter) override {
        logged.push_back({type, parameter});
    }
    void LogEventWithValue(EventType type, int value) override { logged.push_back({type, value}); }
};

// What play does, one letter a moment: T a throw, H a cup hit, D the stage
// done, R the next stage ready, C the level made again (a restart), L the
// level completed, P 25 coins paid by play, W 50 coins credited through the wallet.
TEST(QuestEventsListenerTest, PlayIsLoggedAsTheQuestsCountIt) {
    // One throw and one hit before D make a clean stage, and so do two throws with two hits. Two
    // throws with one hit do not: TTHD gives the hit alone. C and R both start the count again, so
    // in TCTHD the throw before the restart is forgotten, and in TTHDRTHD the miss of the first
    // stage does not spoil the second. In PWP the 50 from the wallet leaves no entry between the
    // two 25s.
    const struct {
        const char* play;
        Logged logged;
    } cases[] = {
        {"THD", {{EventType::CupHit, 1}, {EventType::StageClearedWithoutMiss, 1}}},
        {"TTHD", {{EventType::CupHit, 1}}},
        {"TCTHD", {{EventType::CupHit, 1}, {EventType::StageClearedWithoutMiss, 1}}},
        {"TTHDRTHD",
         {{EventType::CupHit, 1}, {EventType::CupHit, 1}, {EventType::StageClearedWithoutMiss, 1}}},
        {"THTHDL",
         {{EventType::CupHit, 1},
          {EventType::CupHit, 1},
          {EventType::StageClearedWithoutMiss, 1},
          {EventType::LevelCompleted, 1}}},
        {"PWP", {{EventType::CoinsEarned, 25}, {EventType::CoinsEarned, 25}}},
    };
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().PersistentScene();
    // These are needed just as arguments for the throw and hit events; no ball is really thrown.
    auto& ball = scene.CreateObject("Ball").AddComponent<Gameplay::Ball>();
    auto& cup = scene.CreateObject("Cup").AddComponent<Gameplay::HitCupTrigger>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        // A new folder for each script keeps coins saved by one from reaching the next.
        const testing_support::TempFolder folder;
        engine::Preferences prefs(folder.path());
        Gameplay::PlayerProgressContainer progress(prefs);
        QuillonCommon::SaveSystem::DataContainer saves(folder.path());
        saves.RegisterSaveable(std::make_unique<QuillonCommon::UserProfile::UserInventory>())
            .RegisterSaveable(std::make_unique<QuillonCommon::UserProfile::UserData>());
        QuillonCommon::UserProfile::BaseUserProfileModel profile(saves);
        app::ProgressCoinsAccount coins(progress, profile);
        FakeLevel level;
        RecordingLogger logger;
        app::QuestEventsListener listener(level, coins, logger);
        // The account is started before the listener that depends on it, and they are stopped in
        // the opposite order.
        coins.Initialize();
        listener.Initialize();
        for (const char moment : std::string(c.play)) {
            switch (moment) {
                case 'T':
                    Gameplay::Ball::OnBallThrownEvent(ball);
                    break;
                case 'H':
                    Gameplay::HitCupTrigger::OnAnyCupHitEvent(cup);
                    break;
                case 'D':
                    level.done();
                    break;
                case 'R':
                    level.ready();
                    break;
                case 'C':
                    level.created();
                    break;
                case 'L':
                    level.completed();
                    break;
                case 'P':
                    progress.Progress().AddCoins(25);
                    break;
                case 'W':
                    profile.TryUpdateWallet(QuillonCommon::UserProfile::Currencies::COINS, 50);
                    break;
            }
        }
        // The throw and hit events belong to the classes and outlive this pass of the loop. A
        // listener left subscribed would hear the next script's moments after its own level and
        // logger were gone.
        listener.Dispose();
        coins.Dispose();
        EXPECT_EQ(logger.logged, c.logged);
    }
    engine.Shutdown();
}

}  // namespace
