/*
 * Takes a won level from its reward display to the next level. A click on claim starts two things
 * side by side: the coin flight, which credits the model as coins land, and a timed sequence of
 * wait, interstitial, level change and close. The flags shown and claimed, reset by ShowWindow,
 * decide whether a click or a close still counts.
 */
#include "ui/screens/victory/VictoryWindowController.h"

#include "engine/async/Async.h"
#include "gameplay/haptics/TapticBroker.h"

namespace Windows::VictoryWindow {

VictoryWindowController::VictoryWindowController(VictoryWindowModel& victoryWindowModel,
                                                 VictoryWindowView& victoryWindowView,
                                                 AdsService& adsService,
                                                 HideProvider& hideWindowCommandProvider,
                                                 Gameplay::ILevelControllable& levelController)
    : BaseWindowController(victoryWindowView),
      _victoryWindowModel(victoryWindowModel),
      _victoryWindowView(victoryWindowView),
      _adsService(adsService),
      _hideWindowCommandProvider(hideWindowCommandProvider),
      _levelControl(levelController) {}

void VictoryWindowController::Initialize() {
    if (VictoryWindowView* view = _victoryWindowView.Get())
        view->ClaimButtonClick.Subscribe(this, &VictoryWindowController::OnClaimButtonClick);
}

void VictoryWindowController::Dispose() {
    if (VictoryWindowView* view = _victoryWindowView.Get())
        view->ClaimButtonClick.Unsubscribe(this, &VictoryWindowController::OnClaimButtonClick);
}

// Texts and flags are set before the base call shows the window. The label is one above Level(),
// so a Level() of 0 reads LEVEL 1. SetWinLevelReward also turns the claim button back on, which
// has to go together with clearing claimed.
void VictoryWindowController::ShowWindow() {
    VictoryWindowView* view = _victoryWindowView.Get();
    if (view) view->SetWinLevelReward(_levelControl.Level() + 1, _levelControl.Reward());
    shown = true;
    claimed = false;
    BaseWindowController::ShowWindow();
    if (view) view->AnimatedShow();
}

void VictoryWindowController::HideWindow() {
    shown = false;
    BaseWindowController::HideWindow();
}

void VictoryWindowController::OnClaimButtonClick() {
    VictoryWindowView* view = _victoryWindowView.Get();
    // The button is off after a claim; a second click in the same showing pays nothing.
    if (!view || !shown || claimed) return;
    claimed = true;
    // The reward is read here, at the click, because NextLevel later moves the level control on.
    view->AnimateCoinsSpawn(_levelControl.Reward(), [this](int appliedCount) {
        _victoryWindowModel.ApplyReward(appliedCount);
        Gameplay::TapticBroker::Vibrate(Gameplay::TaptickValue::ImpactLight);
    });
    // Bound to the view: a scene unloaded during the wait ends the sequence with it.
    ClaimSequence().BindTo(*view).Forget();
}

engine::Task<void> VictoryWindowController::ClaimSequence() {
    co_await engine::Delay(kClaimSeconds);
    co_await OnRewardClaimedHandler();
}

// The level advances only once the ad call has completed, so the next level does not start under
// an interstitial.
engine::Task<void> VictoryWindowController::OnRewardClaimedHandler() {
    co_await _adsService.ShowInterstitialAwaitable(kPlacement);
    _levelControl.NextLevel();
    Close();
}

// The window may have been hidden during the wait or the ad; HideWindow has then cleared shown,
// and no second hide command is issued.
void VictoryWindowController::Close() {
    if (shown) _hideWindowCommandProvider.Create()->Execute();
}

}  // namespace Windows::VictoryWindow
