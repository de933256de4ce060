#pragma once
// Ties a moving piece to the cup it carries: the piece stops when the ball
// lands in the cup and slides away once the cup has left the table.
#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "gameplay/moving/AbstractBehaviour.h"
#include "gameplay/stage/Cup.h"

namespace Gameplay {

class Platform : public engine::Component {
public:
    engine::Ref<AbstractBehaviour> moveable;
    engine::Ref<Cup> targetCup;

    static void Fields(engine::FieldSet<Platform>& f) { f.Add("moveable", &Platform::moveable); }

    void Awake() override;

    void OnCupTriggeredHandler(Cup& cup);
    void OnCupDisabledHandler();
};

}  // namespace Gameplay
