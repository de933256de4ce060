#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// PCG's stream selector; any odd increment works, this one matches the
// published reference outputs so the generator can be checked against them.
constexpr uint64_t kStream = 54;
// Value() draws one of 2^24 + 1 evenly spaced points, so 0 and 1 are both
// reachable and every point is exact in a float.
constexpr uint32_t kUnitSteps = 1u << 24;
}  // namespace

Random::Random() {
    std::random_device entropy;
    Seed((uint64_t{entropy()} << 32) | entropy());
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::Seed(uint64_t seed) {
    state_ = 0;
    increment_ = (kStream << 1) | 1u;
    NextUInt32();
    state_ += seed;
    NextUInt32();
}

uint32_t Random::NextUInt32() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<uint32_t>(old >> 59);
    return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

uint32_t Random::Below(uint32_t bound) {
    if (bound == 0) return 0;
    // Rejecting the few values below 2^32 mod bound keeps every result equally likely.
    const uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const uint32_t r = NextUInt32();
        if (r >= threshold) return r % bound;
    }
}

int Random::Range(int min, int maxExclusive) {
    if (min == maxExclusive) return min;
    // 64-bit arithmetic: the span of the full int range does not fit in an int.
    const int64_t lo = min, hi = maxExclusive;
    if (lo < hi) return static_cast<int>(lo + Below(static_cast<uint32_t>(hi - lo)));
    return static_cast<int>(lo - Below(static_cast<uint32_t>(lo - hi)));
}

float Random::Value() {
    return static_cast<float>(Below(kUnitSteps + 1)) / kUnitSteps;
}

float Random::Range(float min, float maxInclusive) {
    const float lo = std::min(min, maxInclusive), hi = std::max(min, maxInclusive);
    const double t = Value();
    // Rounding can step one ulp past either end; the result must stay inside.
    const auto v = static_cast<float>(std::lerp(double{lo}, double{hi}, t));
    return std::clamp(v, lo, hi);
}

}  // namespace engine
