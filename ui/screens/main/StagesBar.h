#pragma once
// The bar at the top of the main screen: the level number, one mark per
// stage of the level (cleared ones filled, the one being played half filled)
// and the next level's number. It slides in from above when shown.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/motion/AnimationInfo.h"
#include "ui/screens/main/BaseStageImage.h"

namespace UI::MainScreen {

class StagesBar : public engine::Component {
public:
    // Makes one new, empty stage mark under the given parent. The engine
    // copies objects only from template files, so the mark's template is the
    // code that builds it.
    using StageMaker = std::function<BaseStageImage&(engine::ui::RectTransform& parent)>;

    Motion::AnimationInfo showAnimationInfo;
    float yOffset = 200.0f;  // UI units the bar moves up when hidden
    engine::Ref<engine::ui::RectTransform> animaionTransform;
    engine::Ref<engine::ui::RectTransform> stagesTransform;
    StageMaker stageCircle;
    engine::Ref<engine::ui::Label> currentLevelText;
    engine::Ref<engine::ui::Label> nextLevelText;
    std::vector<engine::Ref<BaseStageImage>> existedStages;
    std::optional<float> beginYPosition;

    void Awake() override;
    void OnDestroy() override;

    void SetCurrentProgress(int currentLevel, int totalStages, int currentStage);
    void UpdateStage(int currentStage);
    void Show();
    void Hide(bool isImmediately);

private:
    void CreateLevelStages(int totalStages);
    void RecordBeginPosition();
    void SetActive(bool active);
    void SlideTo(float y, std::function<void()> done);
};

}  // namespace UI::MainScreen
