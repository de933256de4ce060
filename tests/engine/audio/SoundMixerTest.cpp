#include "engine/audio/SoundMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::audio::SoundMixer;

std::vector<int16_t> Mix(SoundMixer& mixer, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames), 12345);  // no stale value survives
    mixer.Mix(out.data(), frames);
    return out;
}

bool Silent(const std::vector<int16_t>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; });
}

TEST(SoundMixerTest, APlayedClipSoundsOnceThenSilence) {
    SoundMixer mixer;
    const auto clip = mixer.AddClip(std::vector<int16_t>(100, 1000));
    EXPECT_TRUE(Silent(Mix(mixer, 50)));
    mixer.Play(clip, 0.5f);
    const std::vector<int16_t> out = Mix(mixer, 150);
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 100, [](int16_t s) { return s == 500; }));
    EXPECT_TRUE(std::all_of(out.begin() + 100, out.end(), [](int16_t s) { return s == 0; }));
    EXPECT_TRUE(Silent(Mix(mixer, 50)));
}

TEST(SoundMixerTest, VoicesAddAndClampInsteadOfWrapping) {
    SoundMixer mixer;
    const auto loud = mixer.AddClip(std::vector<int16_t>(10, 30000));
    const auto low = mixer.AddClip(std::vector<int16_t>(10, -30000));
    mixer.Play(loud);
    mixer.Play(loud);
    EXPECT_EQ(Mix(mixer, 10).front(), 32767);
    mixer.Play(low);
    mixer.Play(low);
    EXPECT_EQ(Mix(mixer, 10).front(), -32768);
    mixer.Play(loud);
    mixer.Play(low);
    EXPECT_TRUE(Silent(Mix(mixer, 10)));
}

TEST(SoundMixerTest, ASoundPastTheLastVoiceTakesTheOldestOne) {
    SoundMixer mixer;
    std::vector<SoundMixer::ClipId> clips;
    for (int i = 0; i <= SoundMixer::kVoices; ++i)
        clips.push_back(mixer.AddClip(std::vector<int16_t>(100, static_cast<int16_t>(1 << i))));
    for (SoundMixer::ClipId clip : clips) mixer.Play(clip);
    // Every voice but the first one started.
    EXPECT_EQ(Mix(mixer, 1).front(), (1 << (SoundMixer::kVoices + 1)) - 2);
}

TEST(SoundMixerTest, OffIsSilenceAtOnceAndForgetsWhatWasAskedMeanwhile) {
    SoundMixer mixer;
    const auto clip = mixer.AddClip(std::vector<int16_t>(100, 1000));
    mixer.Play(clip);
    EXPECT_FALSE(Silent(Mix(mixer, 10)));
    mixer.SetEnabled(false);
    EXPECT_TRUE(Silent(Mix(mixer, 10)));  // the playing voice is cut
    mixer.Play(clip);
    EXPECT_TRUE(Silent(Mix(mixer, 10)));
    mixer.SetEnabled(true);
    EXPECT_TRUE(Silent(Mix(mixer, 200)));  // neither the cut voice nor the refused play comes back
}

TEST(SoundMixerTest, UnknownEmptyOrTooManyPlaysAreDropped) {
    SoundMixer mixer;
    const auto empty = mixer.AddClip({});
    const auto clip = mixer.AddClip(std::vector<int16_t>(10, 1));
    mixer.Play(empty);
    mixer.Play(-1);
    mixer.Play(clip + 1);
    EXPECT_TRUE(Silent(Mix(mixer, 10)));
    // With no callback taking them, requests past the queue are dropped, not written over.
    for (uint32_t i = 0; i < 2 * SoundMixer::kQueueSize; ++i) mixer.Play(clip);
    EXPECT_EQ(Mix(mixer, 10).back(), SoundMixer::kVoices);
    EXPECT_TRUE(Silent(Mix(mixer, 10)));
}

}  // namespace
