/*
 * Passes the engine's focus and pause callbacks on, unchanged, to two events that other classes
 * can subscribe to.
 */
#include "app/MonoEventsBroadcaster.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Core {

MonoEventsBroadcaster::MonoEventsBroadcaster() {
    ApplicationFocus.Subscribe([](bool) {});
    ApplicationPause.Subscribe([](bool) {});
}

void MonoEventsBroadcaster::Awake() {
    // Without this a Single scene load would destroy the object and its subscribers would hear
    // nothing more.
    engine().scenes().DontDestroyOnLoad(gameObject());
}

void MonoEventsBroadcaster::OnApplicationFocus(bool hasFocus) {
    ApplicationFocus(hasFocus);
}

void MonoEventsBroadcaster::OnApplicationPause(bool pauseStatus) {
    ApplicationPause(pauseStatus);
}

}  // namespace Core
