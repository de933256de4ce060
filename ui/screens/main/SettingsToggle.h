#pragma once
// The settings button: a tap drops its row of setting buttons down beneath
// it, one after another; the next tap folds them away again.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/main/SettingButton.h"

namespace UI::MainScreen {

class SettingsToggle : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    std::vector<engine::Ref<SettingButton>> settingButtons;
    glm::vec2 step{0.0f, 84.0f};  // from one button of the row to the next
    float delayStep = 0.05f;      // seconds between the buttons' entrances

    void Awake() override;
    void OnDestroy() override;

    bool IsOpen() const { return open_; }
    void Toggle();

private:
    bool open_ = false;
};

}  // namespace UI::MainScreen
