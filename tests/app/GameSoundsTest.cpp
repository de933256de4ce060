// The sounds of a played stage, heard through the mixer as a sound card
// would take it: one frame's worth of samples after each frame.
#include "app/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSwitch.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/ui/Button.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "tests/app/GameFixture.h"

namespace {

using engine::audio::AudioSystem;
using engine::audio::SoundMixer;

class GameSoundsTest : public game_testing::GameFixture {
protected:
    GameSoundsTest() {
        const std::vector<std::string> problems = audio.LoadClips(
            std::filesystem::path(CUPTOSS_SOURCE_DIR) / "assets" / app::Application::kSoundsFolder);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }

    // Steps one frame and gives the loudest sample mixed meanwhile.
    int StepAndListen() {
        engine.Step(kFrame);
        std::vector<int16_t> samples(SoundMixer::kSampleRate / 60);
        audio.Mixer().Mix(samples.data(), static_cast<int>(samples.size()));
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }

    // Throws at the stage's first cup: the loudest sample of each frame
    // until the one in which the ball lands in it, then of six more.
    std::vector<int> ThrowIntoACup() {
        std::vector<int> peaks;
        Play("Stages/Stage01");
        const Gameplay::Cup& cup = *CurrentStage().stageCups.front();
        EXPECT_TRUE(StepUntil([&] { return Launcher().InputEnabled(); }, 2.0f));
        ThrowAt(AimPointOf(cup));
        for (int frame = 0; frame < 300 && !cup.IsRemoving(); ++frame)
            peaks.push_back(StepAndListen());
        EXPECT_TRUE(cup.IsRemoving()) << "the ball missed the cup";
        hitFrame = peaks.size() - 1;
        for (int frame = 0; frame < 6; ++frame) peaks.push_back(StepAndListen());
        return peaks;
    }

    AudioSystem& audio = engine.Get<AudioSystem>();
    size_t hitFrame = 0;
};

TEST_F(GameSoundsTest, AThrowThenACupHitAreHeard) {
    const std::vector<int> peaks = ThrowIntoACup();
    ASSERT_GE(hitFrame, 2u);
    EXPECT_GT(peaks.front(), 0) << "the throw";
    // The throw has died away before the ball lands, so what sounds then is the hit.
    EXPECT_EQ(peaks[hitFrame - 1], 0);
    EXPECT_GT(peaks[hitFrame], 10000) << "the cup hit";
}

TEST_F(GameSoundsTest, WithSoundOffTheStageIsSilent) {
    engine::audio::SoundSwitch(preferences, audio.Mixer()).Set(false);
    const std::vector<int> peaks = ThrowIntoACup();
    EXPECT_GT(hitFrame, 0u);
    EXPECT_EQ(*std::max_element(peaks.begin(), peaks.end()), 0);
}

// The other sounds, each from the event that brings it, heard on a quiet mixer.
TEST_F(GameSoundsTest, EachGameEventHasItsSound) {
    Play("Stages/Stage01");
    Gameplay::PlayerProgress& progress = engine.scenes()
                                             .FindObjectOfType<engine::di::SceneContext>()
                                             ->GetContainer()
                                             ->Resolve<Gameplay::PlayerProgressContainer>()
                                             .Progress();
    progress.SetCoins(10);
    auto& button =
        engine.scenes().ActiveScene().CreateObject("Button").AddComponent<engine::ui::Button>();
    const struct {
        const char* name;
        std::function<void()> raise;
        bool heard;
    } cases[] = {
        {"bounce", [&] { Gameplay::Ball::OnBallBouncedEvent(*Launcher().ActiveBall()); }, true},
        {"last cup", [&] { Gameplay::Stage::OnStageCompletedEvent(CurrentStage()); }, true},
        {"burst", [&] { Gameplay::Stage::OnStageFailedEvent(CurrentStage()); }, true},
        {"button tap", [&] { button.OnPointerClick(engine::PointerEvent{}); }, true},
        {"coins earned", [&] { progress.AddCoins(5); }, true},
        {"coins spent", [&] { progress.AddCoins(-5); }, false},
    };
    for (const auto& c : cases) {
        for (int frame = 0; frame < 120; ++frame) StepAndListen();  // quiet again
        ASSERT_EQ(StepAndListen(), 0) << c.name;
        c.raise();
        EXPECT_EQ(StepAndListen() > 0, c.heard) << c.name;
    }
}

}  // namespace
