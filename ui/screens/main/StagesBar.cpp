/*
 * Rebuilds and fills a row of stage marks and slides the bar in and out by tweening its vertical
 * position. SetCurrentProgress destroys the old marks, makes new ones and then fills them through
 * UpdateStage. Show and Hide both measure from one recorded rest position, and the slide tween
 * carries the bar as its id, so a new slide or the bar's destruction first stops the one under
 * way.
 */
#include "ui/screens/main/StagesBar.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace UI::MainScreen {

// The list starts empty; the main screen may fill it before the bar wakes.
void StagesBar::Awake() {
    RecordBeginPosition();
}

void StagesBar::OnDestroy() {
    engine().Get<engine::TweenManager>().Kill(this);
}

void StagesBar::SetCurrentProgress(int currentLevel, int totalStages, int currentStage) {
    CreateLevelStages(totalStages);
    UpdateStage(currentStage);
    if (engine::ui::Label* label = currentLevelText.Get())
        label->text = std::to_string(currentLevel);
    if (engine::ui::Label* label = nextLevelText.Get())
        label->text = std::to_string(currentLevel + 1);
}

void StagesBar::CreateLevelStages(int totalStages) {
    // The old marks are destroyed at once, before the new ones are made, so the two sets do not
    // share the parent.
    for (const engine::Ref<BaseStageImage>& mark : existedStages)
        if (BaseStageImage* image = mark.Get())
            engine().scenes().DestroyImmediate(image->gameObject());
    existedStages.clear();
    engine::ui::RectTransform* parent = stagesTransform.Get();
    if (!parent || !stageCircle) return;
    for (int i = 0; i < totalStages; ++i) {
        BaseStageImage& mark = stageCircle(*parent);
        mark.Reset();
        existedStages.emplace_back(mark);
        mark.gameObject().SetActive(true);
    }
    // A level of no stages has no mark to half-fill.
    if (!existedStages.empty())
        if (BaseStageImage* first = existedStages.front().Get()) first->HalfFill();
}

void StagesBar::UpdateStage(int currentStage) {
    if (currentStage < 0 || currentStage >= static_cast<int>(existedStages.size())) return;
    // With currentStage 2 of 5, marks 0 and 1 are filled, mark 2 is half filled, and 3 and 4 stay
    // as they were.
    for (int i = 0; i < currentStage; ++i)
        if (BaseStageImage* mark = existedStages[i].Get()) mark->Fill();
    if (BaseStageImage* mark = existedStages[currentStage].Get()) mark->HalfFill();
}

void StagesBar::Show() {
    SetActive(true);
    // Stops a hide still running, whose completion would otherwise switch the bar off again after
    // it was shown.
    engine().Get<engine::TweenManager>().Kill(this);
    RecordBeginPosition();
    SlideTo(beginYPosition.value_or(0.0f), nullptr);
}

void StagesBar::Hide(bool isImmediately) {
    auto& tweens = engine().Get<engine::TweenManager>();
    tweens.Kill(this);
    RecordBeginPosition();
    // With a rest position of -40 and the default yOffset of 200 the bar ends at 160, and only
    // then is it switched off.
    SlideTo(beginYPosition.value_or(0.0f) + yOffset, [this] { SetActive(false); });
    if (isImmediately) tweens.Kill(this, true);
}

void StagesBar::RecordBeginPosition() {
    // Recorded once: a later call during a slide would otherwise take a halfway height for the
    // rest position.
    if (beginYPosition) return;
    if (engine::ui::RectTransform* rect = animaionTransform.Get())
        beginYPosition = rect->AnchoredPosition().y;
}

void StagesBar::SetActive(bool active) {
    gameObject().SetActive(active);
    if (engine::ui::RectTransform* stages = stagesTransform.Get())
        stages->gameObject().SetActive(active);
}

void StagesBar::SlideTo(float y, std::function<void()> done) {
    engine::ui::RectTransform* rect = animaionTransform.Get();
    if (!rect) return;
    // The rect may go away during the slide, so each step looks it up again through the Ref.
    engine::Ref<engine::ui::RectTransform> target(rect);
    auto tween = engine()
                     .Get<engine::TweenManager>()
                     .To(
                         [target] {
                             engine::ui::RectTransform* r = target.Get();
                             return r ? r->AnchoredPosition().y : 0.0f;
                         },
                         [target](float value) {
                             if (engine::ui::RectTransform* r = target.Get())
                                 r->SetAnchoredPosition({r->AnchoredPosition().x, value});
                         },
                         y, showAnimationInfo.duration)
                     .SetEase(showAnimationInfo.curve)
                     .SetId(this);
    if (done) tween.OnComplete(std::move(done));
}

}  // namespace UI::MainScreen
