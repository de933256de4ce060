#pragma once
// The standard easing shapes of tweens: each maps normalised time 0..1 to
// progress, starting exactly at 0 and ending exactly at 1 (Back and Elastic
// overshoot in between).
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Progress of `ease` at normalised time `t`; t is clamped to 0..1 so the ends
// are exact whatever rounding the caller's clock had.
float EaseValue(Ease ease, float t);

}  // namespace engine
