/*
 * Reaches a component's surroundings through its owner and passes changes of its enabled flag on
 * to that owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The flag is stored by now, so an inactive object applies it at its next activation.
    if (!owner_ || !owner_->ActiveInHierarchy() || !owner_->scene().LifecycleRuns()) return;
    if (enabled)
        owner_->ActivateComponent(*this);
    else
        owner_->DeactivateComponent(*this);
}

}  // namespace engine
