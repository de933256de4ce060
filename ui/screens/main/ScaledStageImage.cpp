/*
 * Shows a stage's state by the scale of its inner disc: Reset sets it to zero at once, while
 * HalfFill and Fill animate it through ScaleTo.
 */
#include "ui/screens/main/ScaledStageImage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace UI::MainScreen {

void ScaledStageImage::Awake() {
    Reset();
}

void ScaledStageImage::OnDestroy() {
    engine().Get<engine::TweenManager>().Kill(this);
}

void ScaledStageImage::Reset() {
    if (engine::ui::Image* image = filledImage.Get())
        image->gameObject().transform().SetLocalScale(glm::vec3(0.0f));
}

void ScaledStageImage::HalfFill() {
    ScaleTo(halfFilledScale, halfFilledScaleAnimationInfo);
}

void ScaledStageImage::Fill() {
    ScaleTo(filledScale, filledScaleAnimationInfo);
}

void ScaledStageImage::ScaleTo(float scale, const Motion::AnimationInfo& info) {
    // Stops the running tween first. If Fill follows HalfFill before that has finished, two tweens
    // would otherwise drive the same scale towards different sizes.
    engine().Get<engine::TweenManager>().Kill(this);
    engine::ui::Image* image = filledImage.Get();
    if (!image) return;
    TweenScale(image->gameObject().transform(), scale, info.duration)
        .SetEase(info.curve)
        .SetId(this);
}

}  // namespace UI::MainScreen
