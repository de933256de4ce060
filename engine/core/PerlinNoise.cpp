#include "engine/core/PerlinNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr int kPeriod = 256;
// Gradient noise is flat through its lattice points; shifting the lattice by
// half a unit puts whole-number inputs, the usual seeds, where it varies most.
constexpr double kLatticeOffset = 0.5;
// Raw 2D gradient noise with unit gradients stays within +-sqrt(1/2); this
// maps that interval onto [0, 1].
constexpr double kScale = 0.70710678118654752;

// The lattice hash: a fixed shuffle, doubled so two lookups need no wrap.
const std::array<int, 2 * kPeriod>& Permutation() {
    static const auto table = [] {
        std::array<int, 2 * kPeriod> p{};
        std::iota(p.begin(), p.begin() + kPeriod, 0);
        Random shuffle(0x5eedu);  // fixed seed: the noise must not change between runs
        for (int i = kPeriod - 1; i > 0; --i)
            std::swap(p[i], p[static_cast<int>(shuffle.Below(static_cast<uint32_t>(i + 1)))]);
        std::copy(p.begin(), p.begin() + kPeriod, p.begin() + kPeriod);
        return p;
    }();
    return table;
}

double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

// Dot product of one of eight unit gradients with the offset (x, y).
double Gradient(int hash, double x, double y) {
    constexpr double d = 0.70710678118654752;
    switch (hash & 7) {
        case 0:
            return x;
        case 1:
            return -x;
        case 2:
            return y;
        case 3:
            return -y;
        case 4:
            return d * (x + y);
        case 5:
            return d * (x - y);
        case 6:
            return d * (-x + y);
        default:
            return d * (-x - y);
    }
}

double Lerp(double a, double b, double t) {
    return a + t * (b - a);
}

}  // namespace

float PerlinNoise::Sample(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    // Reducing by the period first keeps the lattice index in range for any input.
    double px = std::fmod(double{x} + kLatticeOffset, kPeriod);
    double py = std::fmod(double{y} + kLatticeOffset, kPeriod);
    if (px < 0) px += kPeriod;
    if (py < 0) py += kPeriod;
    const double fx = std::floor(px), fy = std::floor(py);
    const int xi = static_cast<int>(fx) & (kPeriod - 1), yi = static_cast<int>(fy) & (kPeriod - 1);
    const double dx = px - fx, dy = py - fy;

    const auto& p = Permutation();
    const int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    const int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];

    const double u = Fade(dx), v = Fade(dy);
    const double bottom = Lerp(Gradient(aa, dx, dy), Gradient(ba, dx - 1, dy), u);
    const double top = Lerp(Gradient(ab, dx, dy - 1), Gradient(bb, dx - 1, dy - 1), u);
    const double raw = Lerp(bottom, top, v);
    return static_cast<float>(std::clamp(0.5 + raw * kScale, 0.0, 1.0));
}

}  // namespace engine
