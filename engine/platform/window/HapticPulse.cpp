/*
 * Keeps one glow as a peak and an age: a tap sets both, Advance ages it, and Strength derives a
 * linear fade from them.
 */
#include "engine/platform/window/HapticPulse.h"

#include <algorithm>

namespace engine::platform {

float HapticPulse::PeakOf(sdk::HapticImpact impact) {
    switch (impact) {
        case sdk::HapticImpact::Light:
            return 0.18f;
        case sdk::HapticImpact::Medium:
            return 0.3f;
        case sdk::HapticImpact::Heavy:
            return 0.45f;
    }
    return 0.0f;
}

HapticPulse::HapticPulse() : listener_([this](sdk::HapticImpact impact) { OnTap(impact); }) {}

void HapticPulse::OnTap(sdk::HapticImpact impact) {
    // A weaker tap during a stronger glow does not dim it.
    const float peak = PeakOf(impact);
    if (peak < Strength()) return;
    peak_ = peak;
    age_ = 0.0f;
}

void HapticPulse::Advance(float seconds) {
    age_ = std::min(kSeconds, age_ + std::max(0.0f, seconds));
}

float HapticPulse::Strength() const {
    // A Medium tap 0.125 s old gives 0.3 * (1 - 0.125 / 0.25) = 0.15, so a Light tap (0.18)
    // replaces it.
    return peak_ * (1.0f - age_ / kSeconds);
}

}  // namespace engine::platform
