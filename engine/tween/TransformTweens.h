#pragma once
// Tweens of a transform's position, scale and rotation. Each is linked to
// the transform's game object, so destroying the object stops the tween
// before it can touch the transform again. Other modules add theirs (fill,
// opacity, material colour) the same way, on TweenManager::To.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween TweenLocalPosition(Transform& transform, const glm::vec3& to, float duration);
Tween TweenPosition(Transform& transform, const glm::vec3& to, float duration);
Tween TweenScale(Transform& transform, float to, float duration);  // uniform local scale
Tween TweenScale(Transform& transform, const glm::vec3& to, float duration);
// Rotations turn along the shortest arc from where they start.
Tween TweenLocalRotation(Transform& transform, const glm::quat& to, float duration);
Tween TweenRotation(Transform& transform, const glm::quat& to, float duration);

}  // namespace engine
