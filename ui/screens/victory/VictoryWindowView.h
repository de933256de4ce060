#pragma once
// The victory window's widgets: the level won, its coin reward and the claim
// button, which flies the reward to the HUD's coin counter.
//
//   VictoryWindowView& view = VictoryWindowView::Create(canvas, style, hudCoinIcon);
//   view.SetWinLevelReward(1, 25);
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/motion/ScreenAlphaAnimator.h"
#include "ui/screens/base/BaseWindowView.h"
#include "ui/screens/game/CoinsUiSpawner.h"
#include "ui/style/UiStyle.h"

namespace Windows::VictoryWindow {

class VictoryWindowView : public UI::Screens::Base::BaseWindowView {
public:
    static constexpr const char* kRoot = "VictoryWindow";
    static constexpr const char* kClaimButton = "ClaimButton";

    engine::Ref<engine::ui::Label> levelLabel;
    engine::Ref<engine::ui::Label> rewardLabel;
    engine::Ref<engine::ui::Button> claimButton;
    engine::Ref<UI::CoinsUiSpawner> cointSpawner;
    engine::Ref<UI::Motion::ScreenAlphaAnimator> alphaAnimator;
    engine::Event<> ClaimButtonClick;

    // The window under `parent`, its coins flying to `coinTarget`; hidden
    // until the window manager shows it.
    static VictoryWindowView& Create(engine::ui::RectTransform& parent,
                                     const UI::Style::UiStyle& style,
                                     engine::ui::RectTransform* coinTarget);

    void SetWinLevelReward(int level, int coinsCount);
    void AnimatedShow();
    void AnimateCoinsSpawn(int reward, UI::CoinsUiSpawner::Callback callback);

    void Start() override;
    void OnDestroy() override;

private:
    void OnClaimButtonClicked() { ClaimButtonClick(); }
};

}  // namespace Windows::VictoryWindow
