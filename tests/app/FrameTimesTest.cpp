/*
 * Feeds a frame-time recorder invented clock readings and checks the percentiles and the JSON line
 * it gives back. Timed turns a list of durations into a filled recorder, and Repeat makes the long
 * runs of equal durations that fill most of the percentile cases.
 */
#include "app/FrameTimes.h"

#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

using app::FrameTimes;
using namespace std::chrono_literals;

namespace {

FrameTimes Timed(const std::vector<std::chrono::microseconds>& frames) {
    FrameTimes times;
    FrameTimes::Clock::time_point now{};
    // This call only starts the clock, so n durations take n + 1 calls and count as n frames.
    times.OnFrame(now);
    for (const auto frame : frames) times.OnFrame(now += frame);
    return times;
}

std::vector<std::chrono::microseconds> Repeat(int n, std::chrono::microseconds frame) {
    return std::vector<std::chrono::microseconds>(static_cast<size_t>(n), frame);
}

}  // namespace

TEST(FrameTimesTest, PercentilesAreWithinOnePercentOfTheFramesTimes) {
    struct Case {
        const char* name;
        std::vector<std::chrono::microseconds> frames;
        double p50, p99;
    };
    std::vector<Case> cases = {
        {"one frame", {16667us}, 16667, 16667},
        {"steady", Repeat(1000, 250us), 250, 250},
        {"long tail", {}, 1000, 5000},
        {"slow half", {}, 900, 40000},
    };
    // 98 + 1 + 1 makes 100 frames, so the 99th smallest is the 5000us one and the single 20000us
    // frame must not show in p99.
    cases[2].frames = Repeat(98, 1000us);
    cases[2].frames.push_back(5000us);
    cases[2].frames.push_back(20000us);
    // With 51 of 100 frames at 900us the 50th smallest is still a fast one, while the 99th is
    // 40000us.
    cases[3].frames = Repeat(51, 900us);
    for (auto f : Repeat(49, 40000us)) cases[3].frames.push_back(f);
    for (const Case& c : cases) {
        const FrameTimes times = Timed(c.frames);
        EXPECT_EQ(times.Frames(), static_cast<int64_t>(c.frames.size())) << c.name;
        EXPECT_NEAR(*times.PercentileMicros(0.5), c.p50, c.p50 * 0.01) << c.name;
        EXPECT_NEAR(*times.PercentileMicros(0.99), c.p99, c.p99 * 0.01) << c.name;
    }
}

TEST(FrameTimesTest, TheLineHasNullsUntilAFrameIsTimedAndKeepsExtremesInRange) {
    FrameTimes none;
    EXPECT_EQ(none.Line(), R"({"frames":0,"frame_p50_us":null,"frame_p99_us":null})");
    none.OnFrame();
    EXPECT_EQ(none.Frames(), 0) << "the first frame's end only starts the clock";

    // In order, the second of the three frames is 0us and gives p50, and the third is the hour and
    // gives p99.
    const FrameTimes extremes = Timed({0us, 0us, std::chrono::microseconds(3600s)});
    const auto line = nlohmann::json::parse(extremes.Line());
    EXPECT_EQ(line["frames"], 3);
    EXPECT_LE(line["frame_p50_us"].get<double>(), 1.01);
    EXPECT_GT(line["frame_p99_us"].get<double>(), 2.5e8) << "an hour stays in the last bucket";
}
