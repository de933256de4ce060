#include "ui/screens/restart/RestartWindowController.h"

#include <string>
#include <utility>

#include "engine/async/Async.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "gameplay/levels/ILevelEventable.h"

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
      showWindowCommandProvider(showWindowCommandProvider),
      levelOwner_(dynamic_cast<engine::Component*>(&levelControllable)) {}

void RestartWindowController::Initialize() {
    if (RestartWindowView* view = View()) {
        view->RestartButtonListener.Subscribe(this,
                                              &RestartWindowController::OnRestartButtonListener);
        view->ContinueButtonListener.Subscribe(this,
                                               &RestartWindowController::OnContinueButtonListener);
    }
    if (auto* events = dynamic_cast<Gameplay::ILevelEventable*>(&levelControllable)) {
        events->OnLevelCreatedEvent().Subscribe(this,
                                                &RestartWindowController::OnFlowMovedOnHandler);
        events->OnStageReadyEvent().Subscribe(this, &RestartWindowController::OnFlowMovedOnHandler);
    }
}

void RestartWindowController::Dispose() {
    if (RestartWindowView* view = View()) {
        view->RestartButtonListener.Unsubscribe(this,
                                                &RestartWindowController::OnRestartButtonListener);
        view->ContinueButtonListener.Unsubscribe(
            this, &RestartWindowController::OnContinueButtonListener);
    }
    if (!levelOwner_) return;
    if (auto* events = dynamic_cast<Gameplay::ILevelEventable*>(&levelControllable)) {
        events->OnLevelCreatedEvent().Unsubscribe(this,
                                                  &RestartWindowController::OnFlowMovedOnHandler);
        events->OnStageReadyEvent().Unsubscribe(this,
                                                &RestartWindowController::OnFlowMovedOnHandler);
    }
}

void RestartWindowController::ShowWindow() {
    shown_ = true;
    BaseWindowController::ShowWindow();
    CheckAds();
}

void RestartWindowController::HideWindow() {
    shown_ = false;
    BaseWindowController::HideWindow();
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
    RestartFlow().BindTo(*view).Forget();
}

void RestartWindowController::OnContinueButtonListener() {
    RestartWindowView* view = View();
    if (flowRunning_ || !view) return;
    flowRunning_ = true;
    ContinueFlow().BindTo(*view).Forget();
}

engine::Task<void> RestartWindowController::RestartFlow() {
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
    time.SetTimeScale(0.0f);
    const bool rewarded = co_await adsService.ShowRewardedAwaitable();
    time.SetTimeScale(1.0f);
    if (rewarded)
        levelControllable.Continue();
    else
        levelControllable.Restart();
    Close();
}

void RestartWindowController::OnFlowMovedOnHandler() {
    if (!shown_ || flowRunning_) return;
    // The stage-ready event after the last stage comes with the level's completion.
    const int stages = levelControllable.StagesCount();
    if (stages > 0 && levelControllable.ActiveStage() >= stages) return;
    Close();
}

void RestartWindowController::Close() {
    flowRunning_ = false;
    hideWindowCommandProvider.Create()->Execute();
}

}  // namespace Windows::RestartWindow
