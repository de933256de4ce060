#pragma once
// The drag hint: its text pulses (shrinks, swells, rests) until the player
// first starts a drag; then it is gone for good.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/throwing/InputController.h"
#include "ui/motion/AnimationInfo.h"

namespace UI::MainScreen {

class TutorialAnimation : public engine::Component {
public:
    float delayBetweenAnimations = 0.6f;  // seconds
    engine::Ref<engine::ui::RectTransform> tutorialText;
    float downScale = 0.9f;
    float endScale = 1.1f;
    Motion::AnimationInfo downScaleAnimationInfo;
    Motion::AnimationInfo endScaleAnimationInfo;
    engine::Ref<Gameplay::InputController> inputController;
    glm::vec4 color{1.0f};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartAnimation();
    void OnDragStartedHandler(glm::vec2 position);
    void Unsubscribe();
};

}  // namespace UI::MainScreen
