#pragma once
// Stand-in for the device's haptics plug-in: it records every impact tap it
// is asked for, so tests can read them and the window can flash them.
// Devices without haptic support get nothing, never a plain vibration.
#include <functional>
#include <vector>

namespace sdk {

enum class HapticImpact { Light, Medium, Heavy };

class Haptics {
public:
    static void Impact(HapticImpact impact);

    static bool Supported();
    static void SetSupported(bool supported);

    // Every tap delivered since the last Clear, in order.
    static const std::vector<HapticImpact>& Taps();
    static void Clear();
    // Told of every delivered tap (the window shows a short flash).
    static void SetListener(std::function<void(HapticImpact)> listener);
};

}  // namespace sdk
