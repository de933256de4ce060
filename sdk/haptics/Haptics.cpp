#include "sdk/haptics/Haptics.h"

namespace sdk {
namespace {
struct State {
    bool supported = true;
    std::vector<HapticImpact> taps;
    std::function<void(HapticImpact)> listener;
};
State& Get() {
    static State state;
    return state;
}
}  // namespace

void Haptics::Impact(HapticImpact impact) {
    State& s = Get();
    if (!s.supported) return;
    s.taps.push_back(impact);
    if (s.listener) s.listener(impact);
}

bool Haptics::Supported() { return Get().supported; }
void Haptics::SetSupported(bool supported) { Get().supported = supported; }
const std::vector<HapticImpact>& Haptics::Taps() { return Get().taps; }
void Haptics::Clear() { Get().taps.clear(); }
void Haptics::SetListener(std::function<void(HapticImpact)> listener) {
    Get().listener = std::move(listener);
}

}  // namespace sdk
