// SDL's "disk" audio driver: the device plays into a file, so the test hears
// exactly what a sound card would have been sent.
#include "engine/audio/AudioOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundMixer.h"
#include "engine/audio/WavClip.h"
#include "engine/core/Engine.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::audio::AudioOutput;
using engine::audio::SoundMixer;

class AudioOutputTest : public ::testing::Test {
protected:
    AudioOutputTest() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        std::string error;
        std::optional<std::vector<int16_t>> samples = engine::audio::LoadWavClip(
            std::filesystem::path(CUPTOSS_SOURCE_DIR) / "assets/Sounds/cup_hit.wav",
            SoundMixer::kSampleRate, error);
        EXPECT_TRUE(samples) << error;
        if (samples) {
            clipLength = samples->size();
            cupHit = mixer.AddClip(std::move(*samples));
        }
    }
    ~AudioOutputTest() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // Runs the device until it has written twice the clip, then reads back what it wrote.
    std::vector<int16_t> PlayCupHit() {
        {
            AudioOutput output(mixer);
            EXPECT_TRUE(output.Ok()) << output.Error();
            if (!output.Ok()) return {};
            mixer.Play(cupHit);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            std::error_code error;
            while (std::chrono::steady_clock::now() < deadline &&
                   std::filesystem::file_size(file, error) < 4 * clipLength)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<int16_t> samples(bytes.size() / 2);
        std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
        return samples;
    }

    testing_support::TempFolder folder;
    std::filesystem::path file = folder.path() / "out.raw";
    SoundMixer mixer;
    SoundMixer::ClipId cupHit = -1;
    size_t clipLength = 0;
};

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST_F(AudioOutputTest, ACupHitReachesTheDevice) {
    const std::vector<int16_t> played = PlayCupHit();
    ASSERT_GE(played.size(), clipLength);
    EXPECT_GT(Peak(played), 10000);
}

TEST_F(AudioOutputTest, SoundOffSendsTheDeviceSilence) {
    mixer.SetEnabled(false);
    const std::vector<int16_t> played = PlayCupHit();
    ASSERT_GE(played.size(), clipLength);
    EXPECT_EQ(Peak(played), 0);
}

TEST(AudioSystemTest, WithoutADeviceItSaysWhyOnceAndStillTakesPlays) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Engine engine;
    auto& audio = engine.Get<engine::audio::AudioSystem>();
    const std::string why = audio.OpenDevice();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(audio.OpenDevice(), why);  // not tried again

    EXPECT_TRUE(
        audio.LoadClips(std::filesystem::path(CUPTOSS_SOURCE_DIR) / "assets/Sounds").empty());
    EXPECT_TRUE(audio.HasClip("cup_hit"));
    audio.Play("cup_hit");
    audio.Play("no_such_clip");
    std::vector<int16_t> samples(100);
    audio.Mixer().Mix(samples.data(), 100);
    EXPECT_GT(Peak(samples), 0);
    engine.Shutdown();
}

}  // namespace
