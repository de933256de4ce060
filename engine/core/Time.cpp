/*
 * Advances the clocks once per frame and feeds scaled time to an accumulator, from which whole
 * fixed steps are taken.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void Time::SetTimeScale(float scale) {
    // Written as a negation so that NaN is refused too.
    if (!(scale >= 0.0f)) throw std::invalid_argument("Time scale must be 0 or more");
    timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float step) {
    if (!(step > 0.0f)) throw std::invalid_argument("Fixed step must be above 0");
    fixedDeltaTime_ = step;
}

void Time::BeginFrame(float unscaledDelta) {
    unscaledDelta = std::max(0.0f, unscaledDelta);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    // Capped before scaling: a 2 s stall at scale 0.5 adds 1/6 s by default.
    deltaTime_ = std::min(unscaledDelta, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
}

int Time::TakeFixedSteps() {
    // A small tolerance keeps steps of exactly fixedDeltaTime from being lost to rounding.
    const double step = fixedDeltaTime_;
    // 0.05 s at a step of 0.02 gives 2 steps and leaves 0.01 for later frames.
    int steps = static_cast<int>((fixedAccumulator_ + 1e-7) / step);
    if (steps < 0) steps = 0;
    fixedAccumulator_ -= steps * step;
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    return steps;
}

}  // namespace engine
