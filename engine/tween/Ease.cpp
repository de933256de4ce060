/*
 * Turns normalised time into eased progress with stateless functions. EaseValue settles both ends
 * first and then computes the chosen shape in a switch. The power shapes share small In helpers:
 * an Out shape is the In shape mirrored as 1 - f(1 - t), and InOut joins two half-size copies.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // the usual 10% overshoot
// InOutBack draws its two halves at half height, which would halve the overshoot too. The larger
// constant gives about 20% before halving, so about 10% remains.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas with the same curvature, each shifted to its own low point. They meet at 1: at t
// = 2/d the second gives n * (0.5/d)^2 + 0.75 = 0.25 + 0.75, and the last gives 0.015625 +
// 0.984375 at t = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The second half is the first turned about (0.5, 0.5). With InPow2, t = 0.25 gives 0.25 * 0.5 =
// 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InPow2(float t) {
    return t * t;
}
float InPow3(float t) {
    return t * t * t;
}
float InPow4(float t) {
    return t * t * t * t;
}

}  // namespace

// A NaN time fails the first comparison and gives 0.
float EaseValue(Ease ease, float t) {
    // The ends are pinned: several shapes only approach them in floating point.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InPow2(t);
        case Ease::OutQuad:
            return 1.0f - InPow2(1.0f - t);
        case Ease::InOutQuad:
            return InOut(t, InPow2);
        case Ease::InCubic:
            return InPow3(t);
        case Ease::OutCubic:
            return 1.0f - InPow3(1.0f - t);
        case Ease::InOutCubic:
            return InOut(t, InPow3);
        case Ease::InQuart:
            return InPow4(t);
        case Ease::OutQuart:
            return 1.0f - InPow4(1.0f - t);
        case Ease::InOutQuart:
            return InOut(t, InPow4);
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(kPi * t);
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f
                            : 1.0f - std::exp2(10.0f - 20.0f * t) * 0.5f;
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (u < 1.0f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
            const float v = u - 2.0f;
            return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) * 0.5f;
        }
        case Ease::InElastic:
            return -std::exp2(10.0f * t - 10.0f) *
                   std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) +
                   1.0f;
        case Ease::InOutElastic: {
            // Both halves share this wave. Its phase makes s = -1 at t = 0.5, where either branch
            // gives 0.5, so the join has no jump.
            const float s = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
            return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * s * 0.5f
                            : std::exp2(10.0f - 20.0f * t) * s * 0.5f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    return t;
}

}  // namespace engine
