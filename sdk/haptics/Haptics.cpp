#include "sdk/haptics/Haptics.h"

namespace sdk {
namespace {
struct State {
    bool supported = true;
    std::vector<Haptics::Listener*> listeners;
};
State& Get() {
    static State state;
    return state;
}
}  // namespace

void Haptics::Impact(HapticImpact impact) {
    State& s = Get();
    if (!s.supported) return;
    // By index: a listener may come or go while the tap is handed out.
    for (size_t i = 0; i < s.listeners.size(); ++i) s.listeners[i]->onTap_(impact);
}

bool Haptics::Supported() {
    return Get().supported;
}
void Haptics::SetSupported(bool supported) {
    Get().supported = supported;
}

Haptics::Listener::Listener(std::function<void(HapticImpact)> onTap) : onTap_(std::move(onTap)) {
    Get().listeners.push_back(this);
}

Haptics::Listener::~Listener() {
    std::erase(Get().listeners, this);
}

}  // namespace sdk
