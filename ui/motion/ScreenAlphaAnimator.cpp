/*
 * Runs the fade as a coroutine on the component, writing a new opacity each frame from the
 * unscaled time elapsed. Without a CanvasGroup, found in Awake, it ends at once.
 */
#include "ui/motion/ScreenAlphaAnimator.h"

#include "engine/async/Async.h"
#include "engine/core/GameObject.h"

namespace UI::Motion {

void ScreenAlphaAnimator::Awake() {
    canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
}

void ScreenAlphaAnimator::Show() {
    if (enableAnimatedAppearence) engine::StartRoutine(*this, FadeIn());
}

void ScreenAlphaAnimator::Hide() {
    engine::StopAllRoutines(*this);
}

engine::Task<void> ScreenAlphaAnimator::FadeIn() {
    if (!canvasGroup) co_return;
    const double start = engine().time().unscaledTime();
    for (;;) {
        // A zero or negative time means no fade: full opacity at once,
        // rather than a division that never reaches 1.
        const float value =
            appearTime > 0.0f
                ? static_cast<float>((engine().time().unscaledTime() - start) / appearTime)
                : 1.0f;
        // Looked up again after every wait, because the group may have been destroyed between
        // frames.
        engine::ui::CanvasGroup* group = canvasGroup.Get();
        if (!group) co_return;
        group->alpha = value;
        co_await engine::NextFrame();
        if (value >= 1.0f) break;
    }
    // The last step can overshoot: 0.26 s into a 0.25 s fade gives 1.04, which is set back to
    // exactly 1.
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1.0f;
}

}  // namespace UI::Motion
