#pragma once
// Stand-in for the device's haptics plug-in. A device has nothing to keep, so
// neither does this: a tap goes to whoever listens at that moment (a test's
// recorder, the window's pulse) and is then gone. Devices without haptic
// support get nothing, never a plain vibration.
#include <functional>
#include <vector>

namespace sdk {

enum class HapticImpact { Light, Medium, Heavy };

class Haptics {
public:
    static void Impact(HapticImpact impact);

    static bool Supported();
    static void SetSupported(bool supported);

    // Told of every delivered tap while it lives; listeners may nest.
    class Listener {
    public:
        explicit Listener(std::function<void(HapticImpact)> onTap);
        ~Listener();
        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;

    private:
        friend class Haptics;
        std::function<void(HapticImpact)> onTap_;
    };
};

// The taps delivered while it lives, in order (for tests).
class HapticsRecorder {
public:
    HapticsRecorder() : listener_([this](HapticImpact impact) { taps_.push_back(impact); }) {}

    const std::vector<HapticImpact>& Taps() const { return taps_; }
    void Clear() { taps_.clear(); }

private:
    std::vector<HapticImpact> taps_;
    Haptics::Listener listener_;
};

}  // namespace sdk
