#pragma once
// Opacity and input switches for a whole UI subtree. Alphas multiply down
// the tree (two nested groups at 0.5 draw at 0.25); a group that does not
// block raycasts lets pointers pass through its subtree to what is behind;
// a group that is not interactable turns off the buttons under it.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
template <class T>
class FieldSet;
}

namespace engine::ui {

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // False when an enabled group on `object` or above it is not interactable.
    static bool AllowsInteraction(const GameObject& object);

    static void Fields(FieldSet<CanvasGroup>& f);
};

}  // namespace engine::ui
