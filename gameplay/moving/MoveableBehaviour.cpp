/*
 * Computes the position afresh from the time since activation, between two end points fixed at
 * activation, so frame length adds no drift. Leaving is handed to a tween that writes the same
 * local position as GameUpdate, so the slide has that position to itself only while the behaviour
 * is deactivated.
 */
#include "gameplay/moving/MoveableBehaviour.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace Gameplay {
namespace {

// Rises from 0 to length, falls back to 0, and repeats.
float PingPong(float t, float length) {
    // Written as a negation so that a NaN length also gives 0.
    if (!(length > 0.0f)) return 0.0f;
    const float period = 2.0f * length;
    float r = std::fmod(t, period);
    if (r < 0.0f) r += period;
    // With length 2 the period is 4: t = 3 gives 2 - |3 - 2| = 1, on the way back.
    return length - std::abs(r - length);
}

}  // namespace

void MoveableBehaviour::OnActivation() {
    const glm::vec3 p = transform().LocalPosition();
    maxPosition = p + moveDirection * amplitude;
    minPosition = p - moveDirection * amplitude;
}

void MoveableBehaviour::GameUpdate() {
    const float s = PingPong((TimeSinceActivation() + timeOffset) * frequency, amplitude);
    // Scales to 0..1 for the mix. One crossing takes amplitude / frequency seconds.
    const float t = amplitude > 0.0f ? s / amplitude : 0.0f;
    transform().SetLocalPosition(glm::mix(minPosition, maxPosition, t) + positionOffset);
}

void MoveableBehaviour::SetPosition(int zeroPosition) {
    const float way = zeroPosition <= 0 ? -2.0f : 2.0f;
    const glm::vec3 target = transform().LocalPosition() + moveDirection * amplitude * way;
    // A repeated call drops the running slide and starts anew from the current position.
    leaving_.Kill();
    leaving_ = engine()
                   .Get<engine::TweenManager>()
                   .Sequence()
                   .Append(engine::TweenLocalPosition(transform(), target, amplitude))
                   .AppendCallback([this] { scene().manager().Destroy(gameObject()); })
                   .SetLink(*this);
}

}  // namespace Gameplay
