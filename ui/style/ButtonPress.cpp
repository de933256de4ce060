/*
 * Answers pointer presses by tweening the button's scale, with ScaleTo as the one place that
 * starts a tween. Each tween carries this component as its id, so a new one replaces the old.
 */
#include "ui/style/ButtonPress.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"

namespace UI::Style {

void ButtonPress::OnPointerDown(const engine::PointerEvent&) {
    const auto* button = gameObject().GetComponent<engine::ui::Button>();
    if (button && !button->IsInteractable()) return;
    ScaleTo(pressedScale, pressTime);
}

// Not tied to IsInteractable: a button disabled while held must still return to full size.
void ButtonPress::OnPointerUp(const engine::PointerEvent&) {
    ScaleTo(1.0f, releaseTime);
}

void ButtonPress::OnDisable() {
    // A window hidden mid-press comes back at its normal size.
    engine().Get<engine::TweenManager>().Kill(this);
    transform().SetLocalScale(glm::vec3(1.0f));
}

void ButtonPress::ScaleTo(float scale, float seconds) {
    engine().Get<engine::TweenManager>().Kill(this);
    TweenScale(transform(), scale, seconds).SetEase(engine::Ease::OutQuad).SetId(this);
}

}  // namespace UI::Style
