/*
 * Opens and closes the settings row, turning each click into a staggered Show or Hide on the
 * listed buttons.
 */
#include "ui/screens/main/SettingsToggle.h"

#include "engine/core/GameObject.h"

namespace UI::MainScreen {

void SettingsToggle::Awake() {
    if (engine::ui::Button* b = button.Get()) b->onClick.Subscribe(this, &SettingsToggle::Toggle);
}

void SettingsToggle::OnDestroy() {
    if (engine::ui::Button* b = button.Get()) b->onClick.Unsubscribe(this, &SettingsToggle::Toggle);
}

void SettingsToggle::Toggle() {
    open_ = !open_;
    // Read on every click, so the row starts from wherever the settings button is now.
    const glm::vec2 origin =
        gameObject().GetComponent<engine::ui::RectTransform>()->AnchoredPosition();
    for (size_t i = 0; i < settingButtons.size(); ++i) {
        SettingButton* setting = settingButtons[i].Get();
        // An empty entry is skipped but keeps its index, so the later buttons keep their slots and
        // delays.
        if (!setting) continue;
        const float delay = delayStep * static_cast<float>(i);
        if (open_)
            setting->Show(delay, origin, step, static_cast<int>(i));
        else
            setting->Hide(delay);
    }
}

}  // namespace UI::MainScreen
