/*
 * Shows and hides one settings button with delayed tweens. Both directions switch its usability at
 * once and then fade the images and the canvas group together; Show also slides the button into
 * its slot. The tweens carry this component as their id, so OnDestroy can stop them all with one
 * call.
 */
#include "ui/screens/main/SettingButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace UI::MainScreen {

// Finds the components that Show and SetUsable rely on, then hides the button. The lookup comes
// first, because Hide needs button_ to switch off interaction.
void SettingButton::Start() {
    rectTransform_ = gameObject().GetComponent<engine::ui::RectTransform>();
    button_ = gameObject().GetComponent<engine::ui::Button>();
    Hide(0.0f);
}

void SettingButton::OnDestroy() {
    engine().Get<engine::TweenManager>().Kill(this);
}

// The button stops reacting at once, even though the fade waits for `delay`, so it cannot be
// tapped while it disappears.
void SettingButton::Hide(float delay) {
    SetUsable(false);
    FadeImagesTo(0.0f, delay);
}

void SettingButton::Show(float delay, glm::vec2 currentRectTransform, glm::vec2 yOffset,
                         int namber) {
    SetUsable(true);
    FadeImagesTo(1.0f, delay);
    engine::ui::RectTransform* rect = rectTransform_.Get();
    if (!rect) return;
    // Starts one slot above the final place. With origin (-14, -118), step (0, 86) and number 1,
    // it is placed at (-14, -204) and slides to (-14, -290).
    const glm::vec2 placed = currentRectTransform - yOffset * static_cast<float>(namber) + xOffset;
    rect->SetAnchoredPosition(placed);
    engine::Ref<engine::ui::RectTransform> target(rect);
    engine()
        .Get<engine::TweenManager>()
        .To(
            [target] {
                // The tween may outlive the rectangle, so both callbacks hold a Ref and check it
                // on each use.
                engine::ui::RectTransform* r = target.Get();
                return r ? r->AnchoredPosition() : glm::vec2(0.0f);
            },
            [target](const glm::vec2& value) {
                if (engine::ui::RectTransform* r = target.Get()) r->SetAnchoredPosition(value);
            },
            placed - yOffset, settingAnim1.duration)
        .SetEase(settingAnim1.curve)
        .SetDelay(delay)
        .SetId(this);
}

void SettingButton::SetUsable(bool usable) {
    if (engine::ui::Button* button = button_.Get()) button->interactable = usable;
    // A hidden button must not swallow the drags that start over it.
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = usable;
}

void SettingButton::FadeImagesTo(float alpha, float delay) {
    auto& tweens = engine().Get<engine::TweenManager>();
    auto fade = [&](std::function<float()> get, std::function<void(float)> set) {
        tweens.To(std::move(get), std::move(set), alpha, settingAnim1.duration)
            .SetEase(settingAnim1.curve)
            .SetDelay(delay)
            .SetId(this);
    };
    // Either image may be unset, and the main screen layout sets only the back one. The loop's
    // references end with it, so each lambda captures its own copy.
    for (const engine::Ref<engine::ui::Image>& image : {buttonBackImage, buttonInsideImage}) {
        if (!image) continue;
        fade([image] { return image ? image->color.a : 0.0f; },
             [image](float value) {
                 if (engine::ui::Image* i = image.Get()) i->color.a = value;
             });
    }
    if (const engine::Ref<engine::ui::CanvasGroup> group = canvasGroup)
        fade([group] { return group ? group->alpha : 0.0f; },
             [group](float value) {
                 if (engine::ui::CanvasGroup* g = group.Get()) g->alpha = value;
             });
}

}  // namespace UI::MainScreen
