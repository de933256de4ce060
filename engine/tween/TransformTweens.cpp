/*
 * Builds tweens that read and write one Transform property through TweenManager::To. The lambdas
 * outlive these calls and hold a plain pointer to the Transform, so the link to its game object is
 * what stops them in time. Vector properties are blended by the manager itself, while rotations go
 * through TweenQuat.
 */
#include "engine/tween/TransformTweens.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Quaternions do not blend component-wise, so rotation runs a 0..1 progress
// tween and slerps from the rotation found at its first step.
template <class Get, class Set>
Tween TweenQuat(Transform& transform, const glm::quat& to, float duration, Get get, Set set) {
    Transform* t = &transform;
    return Tweens()
        .To([] { return 0.0f; },
            [t, to, get, set, from = std::optional<glm::quat>()](float p) mutable {
                // The start must stay fixed: reading it again at each step would slerp from an
                // already turned rotation. The optional lives in the stored setter, so it lasts
                // from one step to the next.
                if (!from) from = get(*t);
                set(*t, p == 1.0f ? to : glm::slerp(*from, to, p));  // exact at the end
            },
            1.0f, duration)
        .SetLink(transform.gameObject());
}

}  // namespace

Tween TweenLocalPosition(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return Tweens()
        .To([t] { return t->LocalPosition(); }, [t](const glm::vec3& p) { t->SetLocalPosition(p); },
            to, duration)
        .SetLink(transform.gameObject());
}

Tween TweenPosition(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return Tweens()
        .To([t] { return t->Position(); }, [t](const glm::vec3& p) { t->SetPosition(p); }, to,
            duration)
        .SetLink(transform.gameObject());
}

// The explicit glm::vec3 selects the other overload; 2 becomes (2, 2, 2).
Tween TweenScale(Transform& transform, float to, float duration) {
    return TweenScale(transform, glm::vec3(to), duration);
}

Tween TweenScale(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return Tweens()
        .To([t] { return t->LocalScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); }, to,
            duration)
        .SetLink(transform.gameObject());
}

Tween TweenLocalRotation(Transform& transform, const glm::quat& to, float duration) {
    return TweenQuat(
        transform, to, duration, [](Transform& t) { return t.LocalRotation(); },
        [](Transform& t, const glm::quat& q) { t.SetLocalRotation(q); });
}

Tween TweenRotation(Transform& transform, const glm::quat& to, float duration) {
    return TweenQuat(
        transform, to, duration, [](Transform& t) { return t.Rotation(); },
        [](Transform& t, const glm::quat& q) { t.SetRotation(q); });
}

}  // namespace engine
