#pragma once
// The application's focus and pause changes as events, for plain classes
// that get no engine callbacks of their own. One lives for the whole run,
// made by the project-wide container from the object template at
// "MonoEventsBroadcaster". Both events start out holding one empty handler.
#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace Core {

class MonoEventsBroadcaster final : public engine::Component {
public:
    static constexpr const char* kResourcePath = "MonoEventsBroadcaster";
    static constexpr bool kNeedsRootObject = true;  // kept across scene loads

    engine::Event<bool> ApplicationFocus;  // has focus
    engine::Event<bool> ApplicationPause;  // is paused

    MonoEventsBroadcaster();

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;
};

}  // namespace Core
