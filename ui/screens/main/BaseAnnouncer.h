#pragma once
// A short cheer over the play scene: one of its texts, picked at random,
// fades in, stays delayForHide seconds and fades out.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "ui/motion/AnimationInfo.h"

namespace UI::MainScreen {

class BaseAnnouncer : public engine::Component {
public:
    std::vector<std::string> announcerTexts;
    engine::Ref<engine::ui::Label> announcerText;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    Motion::AnimationInfo fadeAnimationInfo;
    float delayForHide = 2.0f;  // seconds

    void Awake() override;
    void OnDestroy() override;

    // Earlier animations go on: the first Show's timer also ends a second
    // Show made before it ran out.
    void Show();
    void Hide();

private:
    void FadeTo(float alpha, std::function<void()> done);
};

}  // namespace UI::MainScreen
