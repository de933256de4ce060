/*
 * Both handlers compare the other object's tag and hand its game object to subscribers;
 * triggerType plays no part in the choice.
 */
#include "gameplay/stage/CollisionTrigger.h"

#include "engine/physics/Collider.h"

namespace Gameplay {

void CollisionTrigger::OnTriggerEnter(engine::physics::Collider& other) {
    if (other.CompareTag(targetCollisionTag)) OnTriggerEnterEvent(other.gameObject());
}

void CollisionTrigger::OnCollisionEnter(const engine::physics::Collision& collision) {
    // A collision may carry no collider; such a contact raises nothing.
    if (collision.collider && collision.collider->CompareTag(targetCollisionTag))
        OnCollisionEnterEvent(collision.gameObject());
}

void CollisionTrigger::OnDestroy() {
    OnTriggerEnterEvent.Clear();
    OnCollisionEnterEvent.Clear();
}

}  // namespace Gameplay
