#pragma once
// A stage mark whose inner disc grows: none when empty, to halfFilledScale
// for the stage being played, to filledScale for a cleared one.
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "ui/motion/AnimationInfo.h"
#include "ui/screens/main/BaseStageImage.h"

namespace UI::MainScreen {

class ScaledStageImage : public BaseStageImage {
public:
    engine::Ref<engine::ui::Image> filledImage;
    Motion::AnimationInfo halfFilledScaleAnimationInfo;
    Motion::AnimationInfo filledScaleAnimationInfo;
    float halfFilledScale = 0.5f;
    float filledScale = 1.0f;

    void Awake() override;
    void OnDestroy() override;
    void Fill() override;
    void HalfFill() override;
    void Reset() override;

private:
    void ScaleTo(float scale, const Motion::AnimationInfo& info);
};

}  // namespace UI::MainScreen
