#pragma once
// The trigger inside a cup: a ball that enters it vanishes into the cup and
// is reported to the cup.
#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "gameplay/IGameActionable.h"
#include "gameplay/stage/GameTrigger.h"

namespace Gameplay {

class HitCupTrigger : public GameTrigger, public IGameActionable<engine::GameObject&> {
public:
    engine::Event<engine::GameObject&> onCupHitEvent;
    // Raised after onCupHitEvent by every cup's trigger, for what answers any hit (its sound).
    static inline engine::Event<HitCupTrigger&> OnAnyCupHitEvent;

    static void Fields(engine::FieldSet<HitCupTrigger>& f) { GameTrigger::Fields(f); }

    using IGameActionable<engine::GameObject&>::Subscribe;
    using IGameActionable<engine::GameObject&>::Unsubscribe;

    void OnDestroy() override;

protected:
    void OnObjectTriggerEnter(engine::physics::Collider& collider) override;
    void OnObjectTriggerExit(engine::physics::Collider& collider) override;
    engine::Event<engine::GameObject&>& ActionEvent(
        IGameActionable<engine::GameObject&>::Tag) override {
        return onCupHitEvent;
    }
};

}  // namespace Gameplay
