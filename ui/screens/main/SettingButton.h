#pragma once
// One button of the settings row: hidden (faded out, not tappable) until
// shown, then it slides into its place in the row and fades in.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/motion/AnimationInfo.h"
#include "ui/screens/main/SettingsButtonType.h"

namespace UI::MainScreen {

class SettingButton : public engine::Component {
public:
    SettingsButtonType settingsButtonType = SettingsButtonType::Vibro;
    engine::Ref<engine::ui::Image> buttonBackImage;
    engine::Ref<engine::ui::Image> buttonInsideImage;
    Motion::AnimationInfo settingAnim1;
    glm::vec2 xOffset{0.0f};
    // Fades with the images, so the caption and the marks on them go too.
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void Start() override;
    void OnDestroy() override;

    // Places the button `namber` steps of `yOffset` from `currentRectTransform`
    // (plus xOffset), then after `delay` seconds slides it one more step while
    // it fades in.
    void Show(float delay, glm::vec2 currentRectTransform, glm::vec2 yOffset, int namber);
    void Hide(float delay);

private:
    void SetUsable(bool usable);
    void FadeImagesTo(float alpha, float delay);

    engine::Ref<engine::ui::RectTransform> rectTransform_;
    engine::Ref<engine::ui::Button> button_;
};

}  // namespace UI::MainScreen
