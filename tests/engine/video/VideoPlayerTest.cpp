// The video player on real files: a generated MPEG-4 clip plays and loops,
// broken files only report an error, and the player can go at any moment.
// The tests wait by stepping the engine a bounded number of frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/TempFolder.h"
#include "tools/SampleVideo.h"

using engine::video::VideoPlayer;
namespace fs = std::filesystem;

namespace {

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Tools::SampleVideo::Write(clip_, {}), ""); }

    VideoPlayer& NewPlayer() {
        auto& player = scene_.CreateObject("Video").AddComponent<VideoPlayer>();
        player.OnPrepared.Subscribe([this] { ++prepared_; });
        player.OnError.Subscribe([this](const std::string& e) { errors_.push_back(e); });
        return player;
    }
    // Steps 1/60 s frames until `done` or about 20 s of waiting for the decoder.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 4000 && !done(); ++i) {
            engine_.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    fs::path Write(const std::string& name, const std::string& bytes) {
        fs::path p = folder_.path() / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::string ClipBytes() {
        std::ifstream in(clip_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The red level of the marker quarter of the picture now in the target.
    static int MarkerShade(const VideoPlayer& player) { return player.target()->At(64, 64)[0]; }

    engine::Engine engine_;
    engine::Scene& scene_ = engine_.scenes().CreateScene("Video");
    testing_support::TempFolder folder_;
    fs::path clip_ = folder_.path() / "clip.mp4";
    int prepared_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(VideoPlayerTest, PreparedShowsTheFirstFrameThenPlaysAndLoops) {
    VideoPlayer& player = NewPlayer();
    player.Prepare(clip_);
    ASSERT_TRUE(StepUntil([&] { return prepared_ > 0 || !errors_.empty(); }));
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(prepared_, 1);
    ASSERT_EQ(player.target()->width, VideoPlayer::kSize);
    ASSERT_EQ(player.target()->height, VideoPlayer::kSize);
    const int first = MarkerShade(player);
    EXPECT_NEAR(first, Tools::SampleVideo::MarkerLevel(0), 12);

    // Not playing: the picture stays.
    engine_.Step(0.5f);
    EXPECT_EQ(player.FramesShown(), 1);

    player.Play();
    // 12 frames a loop: past two loops the first frame has come round again.
    ASSERT_TRUE(StepUntil([&] { return player.FramesShown() > 26; }));
    std::vector<int> shades;
    ASSERT_TRUE(StepUntil([&] {
        const int shade = MarkerShade(player);
        if (shades.empty() || shades.back() != shade) shades.push_back(shade);
        return player.FramesShown() > 40;
    }));
    EXPECT_GT(shades.size(), 8u);
    EXPECT_TRUE(std::any_of(shades.begin(), shades.end(),
                            [&](int s) { return std::abs(s - first) <= 12; }));
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(prepared_, 1);
}

TEST_F(VideoPlayerTest, BrokenFilesOnlyReportAnError) {
    const std::string clip = ClipBytes();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"truncated.mp4", clip.substr(0, clip.size() / 2)},
        {"text.mp4", "{\"this is\": \"not a video\"}\n"},
        {"empty.mp4", ""},
        {"noise.mp4", std::string(4096, '\x5a')},
        // A list naming a playable file beside it: only the file itself is ever read.
        {"list.mp4", "ffconcat version 1.0\nfile 'clip.mp4'\n"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        errors_.clear();
        prepared_ = 0;
        VideoPlayer& player = NewPlayer();
        player.Prepare(Write(name, bytes));
        player.Play();
        ASSERT_TRUE(StepUntil([&] { return !errors_.empty(); }));
        EXPECT_EQ(errors_.size(), 1u);
        EXPECT_EQ(prepared_, 0);
        EXPECT_FALSE(player.IsPlaying());
    }
    errors_.clear();
    VideoPlayer& missing = NewPlayer();
    missing.Prepare(folder_.path() / "absent.mp4");
    ASSERT_TRUE(StepUntil([&] { return !errors_.empty(); }));
    EXPECT_EQ(prepared_, 0);
}

TEST_F(VideoPlayerTest, StopAndDestructionMidDecodeEndTheDecoder) {
    VideoPlayer& player = NewPlayer();
    player.Prepare(clip_);
    player.Play();
    ASSERT_TRUE(StepUntil([&] { return player.FramesShown() > 3; }));
    // The decoder is now waiting for the slot or in the middle of a frame.
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    const long shown = player.FramesShown();
    engine_.Step(0.5f);
    EXPECT_EQ(player.FramesShown(), shown);

    // Prepared again, then its object goes while decoding: no hang, no late notification.
    player.Prepare(clip_);
    player.Play();
    engine_.scenes().Destroy(player.gameObject());
    engine_.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    engine_.Step(1.0f / 60.0f);
    EXPECT_TRUE(errors_.empty());

    // Replacing a stream mid-decode, many times over.
    VideoPlayer& other = NewPlayer();
    for (int i = 0; i < 20; ++i) other.Prepare(clip_);
    ASSERT_TRUE(StepUntil([&] { return prepared_ > 0; }));
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
