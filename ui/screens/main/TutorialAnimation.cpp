/*
 * Pulses a text's scale in a loop of tween sequences until a drag begins, then switches its own
 * object off. StartAnimation plays one round, and its last callback queues the pause that calls it
 * again, so the loop carries itself. Each sequence has this component as its id, which lets
 * OnDestroy stop whichever is current.
 */
#include "ui/screens/main/TutorialAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace UI::MainScreen {

void TutorialAnimation::Awake() {
    if (Gameplay::InputController* input = inputController.Get())
        input->OnDragStartedEvent.Subscribe(this, &TutorialAnimation::OnDragStartedHandler);
}

void TutorialAnimation::Start() {
    StartAnimation();
}

void TutorialAnimation::OnDestroy() {
    engine().Get<engine::TweenManager>().Kill(this);
    Unsubscribe();
}

void TutorialAnimation::StartAnimation() {
    engine::ui::RectTransform* text = tutorialText.Get();
    if (!text) return;
    engine::Ref<engine::ui::RectTransform> target(text);
    auto& tweens = engine().Get<engine::TweenManager>();
    tweens.Sequence()
        .SetId(this)
        .Append(TweenScale(text->transform(), downScale, downScaleAnimationInfo.duration)
                    .SetEase(downScaleAnimationInfo.curve))
        .Append(TweenScale(text->transform(), endScale, endScaleAnimationInfo.duration)
                    .SetEase(endScaleAnimationInfo.curve))
        .AppendCallback([this, target, &tweens] {
            // With the default scales a round goes to 0.9, then 1.1, and snaps to 1 here before
            // the 0.6-second rest.
            if (engine::ui::RectTransform* r = target.Get())
                r->transform().SetLocalScale(glm::vec3(1.0f));
            tweens.Sequence()
                .SetId(this)
                .AppendInterval(delayBetweenAnimations)
                .AppendCallback([this] { StartAnimation(); });
        });
}

void TutorialAnimation::OnDragStartedHandler(glm::vec2) {
    gameObject().SetActive(false);
    // One drag is enough, so later drags no longer reach this handler.
    Unsubscribe();
}

void TutorialAnimation::Unsubscribe() {
    if (Gameplay::InputController* input = inputController.Get())
        input->OnDragStartedEvent.Unsubscribe(this, &TutorialAnimation::OnDragStartedHandler);
}

}  // namespace UI::MainScreen
