#pragma once
// The sound switch of the settings row: a tap turns the game's sound off or
// on (saved at once) and swaps the on and off marks.
#include "engine/audio/SoundSwitch.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Injectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace UI::MainScreen {

class SoundSettingButton : public engine::Component,
                           public engine::di::Injectable<SoundSettingButton> {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> soundEnabledImage;
    engine::Ref<engine::ui::Image> soundDisabledImage;

    void Construct(engine::audio::SoundSwitch& soundSwitch);
    void Start() override;
    void OnDestroy() override;

private:
    void OnClicked();
    void ShowState();

    engine::audio::SoundSwitch* soundSwitch_ = nullptr;
};

}  // namespace UI::MainScreen
