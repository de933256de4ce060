#pragma once
// A trigger volume (a capsule on the same object) that passes on only the
// colliders whose object is on one of the layers of effectedLayer.
#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"

namespace Gameplay {

class GameTrigger : public engine::Component, public engine::physics::ITriggerHandler {
public:
    int effectedLayer = 0;  // layer mask
    engine::Ref<engine::physics::CapsuleCollider> capsuleCollider;

    template <class T>
    static void Fields(engine::FieldSet<T>& f) {
        f.Add("effectedLayer", &GameTrigger::effectedLayer);
    }

    void Awake() override;
    float ColliderRadius() const;
    bool Affects(const engine::physics::Collider& collider) const;

    void OnTriggerEnter(engine::physics::Collider& other) final;
    void OnTriggerExit(engine::physics::Collider& other) final;

protected:
    virtual void OnObjectTriggerEnter(engine::physics::Collider& collider) = 0;
    virtual void OnObjectTriggerExit(engine::physics::Collider& collider) = 0;
};

}  // namespace Gameplay
