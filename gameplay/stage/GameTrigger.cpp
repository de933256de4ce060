/*
 * Enter and exit pass the same layer test before they reach the derived class's hooks, so a
 * subclass is not called for objects outside the mask.
 */
#include "gameplay/stage/GameTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace Gameplay {

void GameTrigger::Awake() {
    capsuleCollider = gameObject().GetComponent<engine::physics::CapsuleCollider>();
}

// Gives 0 when Awake found no capsule on the object.
float GameTrigger::ColliderRadius() const {
    const auto* capsule = capsuleCollider.Get();
    return capsule ? capsule->radius : 0.0f;
}

bool GameTrigger::Affects(const engine::physics::Collider& collider) const {
    // The default mask of 0 shares no bit with any layer, so nothing passes until effectedLayer is
    // set.
    return (engine::physics::LayerBit(collider.gameObject().Layer()) &
            static_cast<uint32_t>(effectedLayer)) != 0;
}

void GameTrigger::OnTriggerEnter(engine::physics::Collider& other) {
    if (Affects(other)) OnObjectTriggerEnter(other);
}

void GameTrigger::OnTriggerExit(engine::physics::Collider& other) {
    if (Affects(other)) OnObjectTriggerExit(other);
}

}  // namespace Gameplay
