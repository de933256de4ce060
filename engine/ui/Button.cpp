/*
 * Pointer events set and clear a pressed flag, which ApplyTint combines with the interactable
 * switch and the groups' answer to choose one of three colours. Press and click each check
 * usability, so a button switched off mid-press drops its click.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::OnPointerDown(const PointerEvent&) {
    if (IsActiveAndEnabled() && IsInteractable()) pressed_ = true;
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick();
    OnAnyClickEvent(*this);
}

void Button::OnDisable() {
    pressed_ = false;
    // White multiplies the graphic's colour by 1, so no pressed or disabled look is left behind.
    if (Graphic* g = Target()) g->SetTint(glm::vec4(1.0f));
}

Graphic* Button::Target() const {
    if (targetGraphic) return targetGraphic.Get();
    return gameObject().GetComponent<Graphic>();
}

void Button::ApplyTint(bool groupsAllow) {
    Graphic* g = Target();
    if (!g) return;
    if (!interactable || !groupsAllow)
        g->SetTint(disabledColor);
    else
        g->SetTint(pressed_ ? pressedColor : normalColor);
}

}  // namespace engine::ui
