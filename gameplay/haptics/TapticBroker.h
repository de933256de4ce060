#pragma once
// The one entry for haptic taps: callers name a strength, and nothing
// happens while the player has switched vibration off.
#include <cstdint>

namespace Gameplay {

enum class TaptickValue : int32_t {
    NotificationSuccess = 0,
    NotificationWarning = 1,
    NorificationError = 2,
    ImpactLight = 3,
    ImpactMedium = 4,
    ImpactHeavy = 5,
    Selection = 6,
};

class TapticBroker {
public:
    // Mirrors the player's stored vibration setting (set by the progress
    // container on load and by the vibration toggle).
    static inline bool TaptickDisabled = false;

    static void Vibrate(TaptickValue value);
};

}  // namespace Gameplay
