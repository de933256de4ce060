#pragma once
// The restart window's widgets: how far the level got, the continue offer
// (a video for another try at the stage, with its countdown) or, without an
// offer, a smile; and the buttons that restart the level.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/platform/PointerEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/base/BaseWindowView.h"
#include "ui/screens/restart/TimerCircle.h"

namespace UI::Style {
class UiStyle;
}

namespace Windows::RestartWindow {

class RestartWindowView : public UI::Screens::Base::BaseWindowView {
public:
    static constexpr const char* kObjectName = "RestartWindow";
    static constexpr const char* kRestartButtonName = "RestartButton";
    static constexpr const char* kContinueButtonName = "ContinueButton";
    static constexpr const char* kTimerCircleName = "TimerCircle";
    static constexpr const char* kProgressFormat = "{0}% \nCOMPLETED";

    engine::Ref<engine::ui::Label> header;
    engine::Ref<engine::GameObject> adsReadyBox;
    engine::Ref<engine::GameObject> noAdsBox;
    engine::Ref<engine::ui::Image> smileImage;
    std::vector<engine::Ref<engine::ui::Button>> restartButtons;
    engine::Ref<engine::ui::Button> continueButton;
    engine::Ref<TimerCircle> timerCircle;
    int timerWaitTime = 5;

    engine::Event<> RestartButtonListener;
    engine::Event<> ContinueButtonListener;

    // The window's objects in the game's style under `parent`, hidden until shown.
    static RestartWindowView& Create(engine::ui::RectTransform& parent,
                                     const UI::Style::UiStyle& style);

    void Awake() override;
    void OnDestroy() override;

    void SetProgress(int progress);
    void EnableAdsReadyState(bool isRewardedAvailable);
    void OnTimerEndHandler();
    void RestartButtonClick();
    void ContinueButtonClick();
    // For a layout that routes a tap anywhere on the window to a restart; the
    // game's own does not, so a stray tap beside the offer never restarts.
    void OnPointerClick(const engine::PointerEvent& eventData);
};

}  // namespace Windows::RestartWindow
