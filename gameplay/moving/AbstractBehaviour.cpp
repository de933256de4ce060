/*
 * Keeps the on/off switch and the clock for moving pieces: Awake activates, and Update passes
 * frames on to GameUpdate only while active.
 */
#include "gameplay/moving/AbstractBehaviour.h"

#include "engine/core/Engine.h"

namespace Gameplay {

float AbstractBehaviour::TimeSinceActivation() const {
    return static_cast<float>(engine().time().time() - activationTime);
}

void AbstractBehaviour::Activate() {
    // Set before the hook, so OnActivation already sees the new start time.
    activationTime = engine().time().time();
    isActivated = true;
    OnActivation();
}

void AbstractBehaviour::Deactivate() {
    isActivated = false;
    OnDeactivation();
}

void AbstractBehaviour::Awake() {
    Activate();
}

void AbstractBehaviour::Update() {
    if (isActivated) GameUpdate();
}

}  // namespace Gameplay
