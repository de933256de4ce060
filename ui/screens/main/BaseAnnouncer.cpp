/*
 * Shows a random text, fades it in, waits and fades it out again. Show starts the fade and a timer
 * that calls Hide, and Hide switches the object off once its fade has ended. The tweens carry this
 * object as their id, which lets Hide and OnDestroy stop them together.
 */
#include "ui/screens/main/BaseAnnouncer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"

namespace UI::MainScreen {

void BaseAnnouncer::Awake() {
    gameObject().SetActive(false);
}

void BaseAnnouncer::OnDestroy() {
    // The timer and the fade-out hold a bare this, so they must not run after the object is gone.
    engine().Get<engine::TweenManager>().Kill(this);
}

void BaseAnnouncer::Show() {
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
    engine::ui::Label* label = announcerText.Get();
    // With an empty list the label keeps the text it has.
    if (label && !announcerTexts.empty())
        label->text = announcerTexts[engine::Random::Shared().Range(
            0, static_cast<int>(announcerTexts.size()))];
    gameObject().SetActive(true);
    FadeTo(1.0f, nullptr);
    engine()
        .Get<engine::TweenManager>()
        .Sequence()
        .SetId(this)
        .AppendInterval(delayForHide)
        .AppendCallback([this] { Hide(); });
}

void BaseAnnouncer::Hide() {
    // Stops a fade-in still under way, which would otherwise write the same alpha as the fade-out.
    engine().Get<engine::TweenManager>().Kill(this);
    FadeTo(0.0f, [this] { gameObject().SetActive(false); });
}

void BaseAnnouncer::FadeTo(float alpha, std::function<void()> done) {
    // The tween's reader and writer hold their own Ref instead of this, and cope with a group that
    // has been destroyed.
    engine::Ref<engine::ui::CanvasGroup> group = canvasGroup;
    auto tween = engine()
                     .Get<engine::TweenManager>()
                     .To(
                         [group] {
                             engine::ui::CanvasGroup* g = group.Get();
                             return g ? g->alpha : 0.0f;
                         },
                         [group](float value) {
                             if (engine::ui::CanvasGroup* g = group.Get()) g->alpha = value;
                         },
                         alpha, fadeAnimationInfo.duration)
                     .SetEase(fadeAnimationInfo.curve)
                     .SetId(this);
    if (done) tween.OnComplete(std::move(done));
}

}  // namespace UI::MainScreen
