#pragma once
// What a haptic tap looks like on a desk without a motor: while it lives it
// listens to the haptics stand-in, and each tap lights a faint glow along the
// window's edges that fades within a quarter of a second, brighter for a
// stronger tap. It only keeps the glow's strength; the overlay draws it.
#include "sdk/haptics/Haptics.h"

namespace engine::platform {

class HapticPulse {
public:
    static constexpr float kSeconds = 0.25f;

    // The glow's opacity at the edge just after a tap of that strength.
    static float PeakOf(sdk::HapticImpact impact);

    HapticPulse();

    // Game frames, not wall-clock time, so a scripted run shows the same glow.
    void Advance(float seconds);
    // The glow's opacity now, from 0 (nothing to draw) to PeakOf(Heavy).
    float Strength() const;

private:
    void OnTap(sdk::HapticImpact impact);

    float peak_ = 0.0f;
    float age_ = kSeconds;
    sdk::Haptics::Listener listener_;
};

}  // namespace engine::platform
