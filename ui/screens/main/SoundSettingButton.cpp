/*
 * Turns taps on a button into toggles of the sound switch and shows one of two marks for it,
 * re-reading the switch after each tap instead of keeping its own copy.
 */
#include "ui/screens/main/SoundSettingButton.h"

#include "engine/core/GameObject.h"

namespace UI::MainScreen {

void SoundSettingButton::Construct(engine::audio::SoundSwitch& soundSwitch) {
    soundSwitch_ = &soundSwitch;
}

void SoundSettingButton::Start() {
    if (engine::ui::Button* b = button.Get())
        b->onClick.Subscribe(this, &SoundSettingButton::OnClicked);
    ShowState();
}

void SoundSettingButton::OnDestroy() {
    if (engine::ui::Button* b = button.Get())
        b->onClick.Unsubscribe(this, &SoundSettingButton::OnClicked);
}

void SoundSettingButton::OnClicked() {
    if (soundSwitch_) soundSwitch_->Toggle();
    ShowState();
}

void SoundSettingButton::ShowState() {
    // Without a switch the button shows the on mark, and a tap changes nothing.
    const bool on = !soundSwitch_ || soundSwitch_->On();
    if (engine::ui::Image* image = soundEnabledImage.Get()) image->gameObject().SetActive(on);
    if (engine::ui::Image* image = soundDisabledImage.Get()) image->gameObject().SetActive(!on);
}

}  // namespace UI::MainScreen
