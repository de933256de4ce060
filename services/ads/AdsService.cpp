/*
 * Turns the adapter's show, close, fail and reward events into tasks that complete with one bool.
 * Each show makes a shared call record, subscribes handlers that hold it, asks the adapter to
 * show, starts a give-up timer and then awaits the record's result. Whichever of handler or timer
 * settles the result first decides the answer. The timers reach the service through self_, held
 * weakly, and must lock it before using any member.
 */
#include "services/ads/AdsService.h"

#include "engine/async/Awaitables.h"
#include "engine/async/TaskSource.h"
#include "engine/core/Log.h"

namespace Integration::Scripts::Ads {

// State of one interstitial show, shared by its two handlers and its give-up timer; the tokens are
// kept so that any of them can end both subscriptions.
struct AdsService::InterstitialCall {
    engine::TaskSource<bool> result;
    engine::EventToken closed, failed;
};

// State of one rewarded show. A close does not settle the result, so closed and isRewarded record
// what has happened while the late-reward wait runs.
struct AdsService::RewardedCall {
    engine::TaskSource<bool> result;
    bool isRewarded = false;
    bool closed = false;
    engine::EventToken failedToken, closedToken, rewardedToken;
};

AdsService::AdsService(IAdsAdapter& adsAdapter, RemoteConfig::GameRemoteConfig& gameRemoteConfig)
    : adsAdapter(adsAdapter),
      gameRemoteConfig(gameRemoteConfig),
      self_(std::make_shared<AdsService*>(this)) {
    interstitialReadyToken_ =
        adsAdapter.InterstitialAdReadyEvent().Subscribe([this] { OnInterstitialReady(); });
    availabilityToken_ = adsAdapter.RewardedVideoAvailabilityChangedEvent().Subscribe(
        [this](bool available) { OnRewardedVideoAvailability(available); });
}

AdsService::~AdsService() {
    adsAdapter.InterstitialAdReadyEvent().Unsubscribe(interstitialReadyToken_);
    adsAdapter.RewardedVideoAvailabilityChangedEvent().Unsubscribe(availabilityToken_);
}

void AdsService::Initialize() {
    adsAdapter.Initialize();
}

// The remote switch and the counter live in this overload; the one it awaits looks just at whether
// an ad is loaded.
engine::Task<bool> AdsService::ShowInterstitialAwaitable(std::string /*placement*/) {
    if (!gameRemoteConfig.interEnabled) co_return false;
    const bool shown = co_await ShowInterstitialAwaitable();
    if (!shown) co_return false;
    ++intersCounter;
    co_return true;
}

engine::Task<bool> AdsService::ShowInterstitialAwaitable() {
    if (!adsAdapter.IsInterstitialReady()) co_return false;
    auto call = std::make_shared<InterstitialCall>();
    // Subscribed before the show is requested, so an event raised from inside ShowInterstitial is
    // not missed.
    call->closed = adsAdapter.InterstitialCloseEvent().Subscribe(
        [this, call] { EndInterstitial(*call, true); });
    call->failed =
        adsAdapter.InterstitialFailedEvent().Subscribe([this, call](const std::string& error) {
            engine::Log::Error("{}", error);
            EndInterstitial(*call, false);
        });
    adsAdapter.ShowInterstitial();
    GiveUpOnInterstitial(self_, call).Forget();
    const engine::TaskSource<bool> result = call->result;
    co_return co_await result.GetTask();
}

// Common end of an interstitial. The subscriptions go first so a later event cannot end the same
// call again, and the result is set last, so the awaiting code continues after the close has been
// announced and any reload requested.
void AdsService::EndInterstitial(InterstitialCall& call, bool shown) {
    adsAdapter.InterstitialCloseEvent().Unsubscribe(call.closed);
    adsAdapter.InterstitialFailedEvent().Unsubscribe(call.failed);
    if (shown) OnInterstitialClose();
    // A shown ad is used up and needs a successor. After a failure the next one is loaded just
    // when none is ready, so an ad that is still loaded is kept.
    if (shown || !adsAdapter.IsInterstitialReady()) adsAdapter.LoadInterstitial();
    call.result.TrySetResult(shown);
}

engine::Task<> AdsService::GiveUpOnInterstitial(std::weak_ptr<AdsService*> self,
                                                std::shared_ptr<InterstitialCall> call) {
    co_await engine::DelayUnscaled(kShowGiveUpSeconds);
    const auto alive = self.lock();
    // The timer is not cancelled when an ad ends normally; it wakes anyway and finds the result
    // completed.
    if (!alive || call->result.IsCompleted()) co_return;
    AdsService& service = **alive;
    engine::Log::Error("The interstitial did not close within {} s; it is taken away",
                       kShowGiveUpSeconds);
    service.adsAdapter.DismissAd();
    service.EndInterstitial(*call, false);
}

engine::Task<bool> AdsService::ShowRewardedAwaitable() {
    if (!gameRemoteConfig.rewardedEnabled) co_return false;
    if (!adsAdapter.IsRewardedAvailable()) {
        engine::Log::Info("Not Available rewarded");
        co_return false;
    }
    auto call = std::make_shared<RewardedCall>();
    call->failedToken =
        adsAdapter.RewardedFailedEvent().Subscribe([this, call](const std::string& error) {
            engine::Log::Error("{}", error);
            RemoveListeners(*call);
            call->result.TrySetResult(false);
        });
    call->closedToken = adsAdapter.RewardedCloseEvent().Subscribe([this, call] {
        call->closed = true;
        FinishAfterClose(self_, call).Forget();
    });
    call->rewardedToken =
        adsAdapter.RewardedRewardedEvent().Subscribe([this, call](const std::string& placement) {
            // Only noted here, whether it comes before the close or during the wait after it;
            // FinishAfterClose turns it into the answer.
            call->isRewarded = true;
            OnRewardedPlacement(placement);
        });
    adsAdapter.ShowRewarded();
    GiveUpOnRewarded(self_, call).Forget();
    const engine::TaskSource<bool> result = call->result;
    co_return co_await result.GetTask();
}

void AdsService::RemoveListeners(RewardedCall& call) {
    adsAdapter.RewardedFailedEvent().Unsubscribe(call.failedToken);
    adsAdapter.RewardedCloseEvent().Unsubscribe(call.closedToken);
    adsAdapter.RewardedRewardedEvent().Unsubscribe(call.rewardedToken);
}

engine::Task<> AdsService::FinishAfterClose(std::weak_ptr<AdsService*> self,
                                            std::shared_ptr<RewardedCall> call) {
    // Real time: the window that asked may hold game time still meanwhile.
    co_await engine::DelayUnscaled(kRewardWaitAfterClose);
    // The listeners stay on through the wait: a reward 0.4 s after the close still sets isRewarded
    // and the answer is true. One arriving after the full second finds no listener.
    if (const auto alive = self.lock()) (*alive)->RemoveListeners(*call);
    // Outside the check above, so the awaiting code gets its answer even when the service has
    // gone.
    call->result.TrySetResult(call->isRewarded);
}

engine::Task<> AdsService::GiveUpOnRewarded(std::weak_ptr<AdsService*> self,
                                            std::shared_ptr<RewardedCall> call) {
    co_await engine::DelayUnscaled(kShowGiveUpSeconds);
    const auto alive = self.lock();
    // A closed ad is left to FinishAfterClose. If it closes at 29.5 s, this wakes at 30 s while
    // the result is due at 30.5 s; without the closed test a late reward would be answered with
    // false.
    if (!alive || call->closed || call->result.IsCompleted()) co_return;
    AdsService& service = **alive;
    engine::Log::Error("The rewarded video did not close within {} s; it is taken away",
                       kShowGiveUpSeconds);
    // Removed before the dismissal, so a close or reward raised by it cannot reach this call.
    service.RemoveListeners(*call);
    service.adsAdapter.DismissAd();
    call->result.TrySetResult(false);
}

bool AdsService::RewardedAvailable() const {
    return gameRemoteConfig.rewardedEnabled && adsAdapter.IsRewardedAvailable();
}

bool AdsService::InterstitialReady() const {
    return gameRemoteConfig.interEnabled && adsAdapter.IsInterstitialReady();
}

void AdsService::LoadBanner(const std::string& bannerSize, const std::string& bannerPosition) {
    adsAdapter.LoadBanner(bannerSize, bannerPosition);
}

void AdsService::ShowBanner() {
    adsAdapter.ShowBanner();
}

void AdsService::HideBanner() {
    adsAdapter.HideBanner();
}

void AdsService::DestroyBanner() {
    adsAdapter.DestroyBanner();
}

}  // namespace Integration::Scripts::Ads
