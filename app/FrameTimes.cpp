/*
 * Turns the gaps between OnFrame calls into counts on a logarithmic scale and reads percentiles
 * back by walking those counts, so individual times are never stored.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace app {
namespace {

constexpr double kGrowth = 1.01;

}  // namespace

void FrameTimes::OnFrame(Clock::time_point now) {
    // The first call only sets the starting point, so N calls count N - 1 frames.
    if (last_) {
        const double micros = std::chrono::duration<double, std::micro>(now - *last_).count();
        // The logarithm to base 1.01 gives the bucket: 16,667 us falls in bucket 976, later
        // reported as about 16,589 us. Times under 1 us share bucket 0 and very long ones the
        // last.
        const int bucket =
            micros < 1.0 ? 0
                         : static_cast<int>(std::min<double>(
                               std::floor(std::log(micros) / std::log(kGrowth)), kBuckets - 1));
        ++counts_[static_cast<size_t>(bucket)];
        ++frames_;
    }
    last_ = now;
}

std::optional<double> FrameTimes::PercentileMicros(double fraction) const {
    if (frames_ == 0) return std::nullopt;
    // The rank is rounded up and is at least 1: for 250 frames, 0.99 gives 247.5 and so the 248th
    // shortest.
    const auto rank = std::max<int64_t>(
        1, static_cast<int64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * double(frames_))));
    int64_t seen = 0;
    for (int i = 0; i < kBuckets; ++i) {
        seen += counts_[static_cast<size_t>(i)];
        // The bucket's middle, on the 1% scale it was counted on.
        if (seen >= rank) return std::pow(kGrowth, i + 0.5);
    }
    return std::pow(kGrowth, kBuckets - 0.5);
}

std::string FrameTimes::Line() const {
    auto value = [](const std::optional<double>& micros) {
        return micros ? nlohmann::json(std::round(*micros * 10) / 10) : nlohmann::json();
    };
    nlohmann::ordered_json line;
    line["frames"] = frames_;
    line["frame_p50_us"] = value(PercentileMicros(0.5));
    line["frame_p99_us"] = value(PercentileMicros(0.99));
    return line.dump();
}

}  // namespace app
