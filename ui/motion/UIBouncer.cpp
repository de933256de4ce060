/*
 * Chains two scale tweens, the second started by the first one's completion.
 */
#include "ui/motion/UIBouncer.h"

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace UI::Motion {

void UIBouncer::Bounce() {
    auto& tweens = engine().Get<engine::TweenManager>();
    // Both legs carry this component as their id, so one Kill stops whichever is running, and a
    // killed first leg cannot overlap the new bounce.
    tweens.Kill(this);
    TweenScale(transform(), endScale, bounceAnimationInfo.duration)
        .SetEase(bounceAnimationInfo.curve)
        .SetId(this)
        .OnComplete([this] {
            TweenScale(transform(), beginScale, bounceAnimationInfo.duration)
                .SetEase(bounceAnimationInfo.curve)
                .SetId(this);
        });
}

}  // namespace UI::Motion
