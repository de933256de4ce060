/*
 * Switches the entering object off first, then tells this cup's listeners, then those listening to
 * every cup.
 */
#include "gameplay/stage/HitCupTrigger.h"

namespace Gameplay {

void HitCupTrigger::OnObjectTriggerEnter(engine::physics::Collider& collider) {
    engine::GameObject& entered = collider.gameObject();
    entered.SetActive(false);
    onCupHitEvent(entered);
    OnAnyCupHitEvent(*this);
}

void HitCupTrigger::OnObjectTriggerExit(engine::physics::Collider&) {}

void HitCupTrigger::OnDestroy() {
    // The static OnAnyCupHitEvent is left alone, since other cups share it.
    onCupHitEvent.Clear();
}

}  // namespace Gameplay
