#pragma once
// Base of behaviours that move a stage piece from the moment it is created
// until deactivated; a kind supplies what activation, deactivation and each
// frame do.
#include "engine/core/Component.h"

namespace Gameplay {

class AbstractBehaviour : public engine::Component {
public:
    double activationTime = 0.0;  // game time of the last activation
    bool isActivated = false;

    float TimeSinceActivation() const;

    void Activate();
    void Deactivate();

    virtual void SetPosition(int /*zeroPosition*/) {}

    void Awake() override;
    void Update() override;

protected:
    virtual void OnActivation() = 0;
    virtual void OnDeactivation() = 0;
    virtual void GameUpdate() = 0;
};

}  // namespace Gameplay
