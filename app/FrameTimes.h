#pragma once
// How long the frames of a run took (--frame-times): the time between one
// frame's end and the next's, kept as counts in buckets 1% wide, so a run of
// millions of frames holds a fixed few kilobytes. Line gives one JSON line,
//   {"frames":N,"frame_p50_us":P50,"frame_p99_us":P99}
// each percentile within 1% of the true one (null before two frames).
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace app {

class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    // Called at the end of every frame.
    void OnFrame() { OnFrame(Clock::now()); }
    void OnFrame(Clock::time_point now);
    // The time under which `fraction` (0 to 1) of the frames took, in microseconds.
    std::optional<double> PercentileMicros(double fraction) const;
    int64_t Frames() const { return frames_; }
    std::string Line() const;

private:
    // 1% apart from 1 us: the last bucket starts near 7 minutes.
    static constexpr int kBuckets = 2000;

    std::array<int64_t, kBuckets> counts_{};
    int64_t frames_ = 0;
    std::optional<Clock::time_point> last_;
};

}  // namespace app
