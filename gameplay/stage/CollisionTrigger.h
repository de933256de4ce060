#pragma once
// A general-purpose filter by tag: raises its events for objects with the
// target tag that enter its trigger or run into its collider.
#include <string>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "engine/physics/Collision.h"
#include "gameplay/stage/TriggerTypes.h"

namespace Gameplay {

class CollisionTrigger : public engine::Component,
                         public engine::physics::ITriggerHandler,
                         public engine::physics::ICollisionHandler {
public:
    std::string targetCollisionTag = "Player";
    TriggerTypes triggerType = TriggerTypes::MAGNET;
    engine::Event<engine::GameObject&> OnTriggerEnterEvent;
    engine::Event<engine::GameObject&> OnCollisionEnterEvent;

    static void Fields(engine::FieldSet<CollisionTrigger>& f) {
        f.Add("targetCollisionTag", &CollisionTrigger::targetCollisionTag)
            .Add("triggerType", &CollisionTrigger::triggerType);
    }

    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnTriggerExit(engine::physics::Collider&) override {}
    void OnCollisionEnter(const engine::physics::Collision& collision) override;
    void OnDestroy() override;
};

}  // namespace Gameplay
