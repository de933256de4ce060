#pragma once
// Moves its object back and forth along a line at constant speed; asked to
// leave, it slides off the stage and destroys its object.
#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/tween/Tween.h"
#include "gameplay/moving/AbstractBehaviour.h"

namespace Gameplay {

class MoveableBehaviour : public AbstractBehaviour {
public:
    glm::vec3 moveDirection{1.0f, 0.0f, 0.0f};  // local space
    glm::vec3 positionOffset{0.0f};
    float amplitude = 1.0f;  // half the path; also the seconds of the slide-out
    float frequency = 1.0f;
    float timeOffset = 0.0f;  // seconds
    glm::vec3 minPosition{0.0f};
    glm::vec3 maxPosition{0.0f};

    static void Fields(engine::FieldSet<MoveableBehaviour>& f) {
        f.Add("moveDirection", &MoveableBehaviour::moveDirection)
            .Add("positionOffset", &MoveableBehaviour::positionOffset)
            .Add("amplitude", &MoveableBehaviour::amplitude, engine::ValueRange{0.1, 15})
            .Add("frequency", &MoveableBehaviour::frequency, engine::ValueRange{0, 4})
            .Add("timeOffset", &MoveableBehaviour::timeOffset, engine::ValueRange{0, 1});
    }

    // Slides twice the amplitude back along the direction (zeroPosition <= 0)
    // or forward, in `amplitude` seconds, then destroys the object.
    void SetPosition(int zeroPosition) override;
    bool IsLeaving() const { return leaving_.IsActive(); }

protected:
    void OnActivation() override;
    void OnDeactivation() override {}
    void GameUpdate() override;

private:
    engine::Sequence leaving_;
};

}  // namespace Gameplay
