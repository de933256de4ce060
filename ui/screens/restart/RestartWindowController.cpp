/*
 * Runs the choices of the restart window: it listens to the view's two events and turns each into
 * a coroutine that may wait for an ad, then moves the level on and closes the window. Showing the
 * window refreshes the progress and the continue offer through CheckAds. Both flows share
 * flowRunning_, which is set before a flow starts and cleared in Close, so a single one runs at a
 * time.
 */
#include "ui/screens/restart/RestartWindowController.h"

#include <string>
#include <utility>

#include "engine/async/Async.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace Windows::RestartWindow {

RestartWindowController::RestartWindowController(
    RestartWindowView& restartWindowView, RestartWindowModel& restartWindowModel,
    AdsService& adsService, Gameplay::ILevelControllable& levelControllable,
    HideProvider& hideWindowCommandProvider, ShowProvider& showModalWindowCommandProvider,
    AdsAvailableService& adsAvailableService, ShowProvider& showWindowCommandProvider)
    : BaseWindowController(restartWindowView),
      restartWindowView(restartWindowView),
      restartWindowModel(restartWindowModel),
      adsService(adsService),
      levelControllable(levelControllable),
      hideWindowCommandProvider(hideWindowCommandProvider),
      showModalWindowCommandProvider(showModalWindowCommandProvider),
      adsAvailableService(adsAvailableService),
      showWindowCommandProvider(showWindowCommandProvider) {}

void RestartWindowController::Initialize() {
    if (RestartWindowView* view = View()) {
        view->RestartButtonListener.Subscribe(this,
                                              &RestartWindowController::OnRestartButtonListener);
        view->ContinueButtonListener.Subscribe(this,
                                               &RestartWindowController::OnContinueButtonListener);
    }
}

// Mirrors Initialize; the view is looked up again because it may be gone by now, and then there is
// nothing to unsubscribe from.
void RestartWindowController::Dispose() {
    if (RestartWindowView* view = View()) {
        view->RestartButtonListener.Unsubscribe(this,
                                                &RestartWindowController::OnRestartButtonListener);
        view->ContinueButtonListener.Unsubscribe(
            this, &RestartWindowController::OnContinueButtonListener);
    }
}

void RestartWindowController::ShowWindow() {
    BaseWindowController::ShowWindow();
    // Refreshed on every showing, since the level's progress and the ad's availability can differ
    // from the last time.
    CheckAds();
}

void RestartWindowController::CheckAds() {
    const bool isRewardedAvailable = adsAvailableService.IsRewardedAvailable();
    RestartWindowView* view = View();
    if (!view) return;
    view->SetProgress(levelControllable.ProgressPercent());
    view->EnableAdsReadyState(isRewardedAvailable);
}

// One flow per failure: a second tap while an ad is up would otherwise move
// the level on twice and close the main screen under the window as well.
void RestartWindowController::OnRestartButtonListener() {
    RestartWindowView* view = View();
    if (flowRunning_ || !view) return;
    flowRunning_ = true;
    // Started without waiting: the handler returns while the flow may still be awaiting its ad.
    RestartFlow().BindTo(*view).Forget();
}

void RestartWindowController::OnContinueButtonListener() {
    RestartWindowView* view = View();
    if (flowRunning_ || !view) return;
    flowRunning_ = true;
    ContinueFlow().BindTo(*view).Forget();
}

engine::Task<void> RestartWindowController::RestartFlow() {
    // With no interstitial ready the coroutine goes straight on to the restart; the ad's outcome
    // is not examined.
    if (adsAvailableService.IsInterstitialReady()) {
        // Named first: GCC 12 destroys a string made inside a co_await expression twice.
        std::string placement = kInterstitialPlacement;
        co_await adsService.ShowInterstitialAwaitable(std::move(placement));
    }
    levelControllable.Restart();
    engine::Log::Info("Hide");
    Close();
}

engine::Task<void> RestartWindowController::ContinueFlow() {
    engine::Time& time = engine::Engine::Current().time();
    // The game stands still while the video plays; the time scale goes back to 1 before the level
    // is continued or restarted.
    time.SetTimeScale(0.0f);
    const bool rewarded = co_await adsService.ShowRewardedAwaitable();
    time.SetTimeScale(1.0f);
    if (rewarded)
        levelControllable.Continue();
    else
        levelControllable.Restart();
    Close();
}

void RestartWindowController::Close() {
    // Cleared before hiding, or the next showing of the window would ignore both buttons.
    flowRunning_ = false;
    hideWindowCommandProvider.Create()->Execute();
}

}  // namespace Windows::RestartWindow
