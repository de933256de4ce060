/*
 * Walks from an object up to its root and stops at the first enabled group that refuses
 * interaction; disabled groups are ignored.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        for (const auto* group : t->gameObject().GetComponents<CanvasGroup>())
            if (group->IsActiveAndEnabled() && !group->interactable) return false;
    return true;
}

}  // namespace engine::ui
