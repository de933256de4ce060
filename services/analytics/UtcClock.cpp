/*
 * Reads the system clock unless a single shared override holds a time, which Frozen sets, moves
 * and clears.
 */
#include "services/analytics/UtcClock.h"

#include <optional>
#include <stdexcept>

namespace Integration::Scripts::Analytics {
namespace {

std::optional<UtcClock::TimePoint>& FrozenAt() {
    static std::optional<UtcClock::TimePoint> at;
    return at;
}

}  // namespace

UtcClock::TimePoint UtcClock::Now() {
    if (const auto& at = FrozenAt()) return *at;
    return std::chrono::system_clock::now();
}

UtcClock::Frozen::Frozen(TimePoint at) {
    // The destructor clears the one shared slot, so a nested Frozen would end the outer one's
    // freeze. Throwing here leaves the outer time untouched.
    if (FrozenAt()) throw std::logic_error("The clock is frozen already");
    FrozenAt() = at;
}

UtcClock::Frozen::~Frozen() {
    FrozenAt().reset();
}

void UtcClock::Frozen::Set(TimePoint at) {
    FrozenAt() = at;
}

void UtcClock::Frozen::Advance(std::chrono::system_clock::duration by) {
    *FrozenAt() += by;
}

}  // namespace Integration::Scripts::Analytics
