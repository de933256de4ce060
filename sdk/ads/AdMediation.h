#pragma once
// Stand-in for an ad mediation SDK: the SDK the game's ad adapter sits on.
// As far as the adapter can tell it behaves like one: it is initialised with
// an application key and its ad units, loads ads after a short delay, reports
// availability, and shows full-screen ads drawn by the game itself (an
// AdCard). Every callback arrives on the main thread, in the engine's frame
// loop, never inside the call that caused it. While a full-screen ad shows,
// game time is frozen (time scale 0) and restored when it goes; the ad's own
// clock runs on unscaled time. The AdMode picks the faults testers need.
//
//   sdk::AdMediation ads(engine, {.mode = sdk::ParseAdMode("late-reward")});
//   ads.OnRewardedVideoRewarded.Subscribe([](const sdk::AdPlacement& p) { ... });
//   ads.Init(appKey, {"rewardedvideo", "banner", "interstitial"});
//   ... once OnRewardedVideoAvailabilityChanged(true) came:
//   ads.ShowRewardedVideo();
//   engine.Get<engine::ui::UiSystem>().Tap(sdk::AdCard::kCloseButtonName);  // when offered
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "sdk/ads/AdCard.h"
#include "sdk/ads/AdMode.h"
#include "sdk/ads/Banner.h"

namespace engine {
class Engine;
}

namespace sdk {

class BannerView;

// What a rewarded video pays, as the mediation SDK describes its placements.
struct AdPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
    // "<name>: <amount> <reward name>"
    std::string ToString() const;
    bool operator==(const AdPlacement&) const = default;
};

struct AdMediationSettings {
    AdMode mode = AdMode::Ok;
    // Unscaled seconds from a load request to a loaded ad.
    float loadSeconds = 1.0f;
    // Unscaled seconds a full-screen ad plays before it can be closed.
    float adSeconds = 5.0f;
};

class AdMediation {
public:
    // Error codes of the show-failed callbacks.
    static constexpr int kNotInitialised = 508;
    static constexpr int kNoAdsToShow = 509;
    static constexpr int kShowFailed = 520;
    static constexpr int kAlreadyShowing = 526;
    // How long after the close the late modes pay the reward.
    static constexpr float kLateRewardSeconds = 0.4f;
    static constexpr float kVeryLateRewardSeconds = 1.5f;

    explicit AdMediation(engine::Engine& engine, AdMediationSettings settings = {});
    ~AdMediation();
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    const AdMediationSettings& Settings() const { return settings_; }
    static AdPlacement DefaultRewardedPlacement();

    // Starts the SDK for the given units ("rewardedvideo", "banner",
    // "interstitial"); rewarded videos start loading at once. Throws
    // std::invalid_argument for an empty key or an unknown unit; a second
    // call is logged and ignored.
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits);
    bool IsInitialised() const { return initialised_; }
    // Logs what the integration looks like (diagnostics only).
    void ValidateIntegration() const;
    void ShouldTrackNetworkState(bool track) { trackNetworkState_ = track; }
    bool TracksNetworkState() const { return trackNetworkState_; }
    // While paused nothing loads and a shown ad's clock stands still.
    void OnApplicationPause(bool paused) { paused_ = paused; }

    bool IsInterstitialReady() const { return interstitial_.ready; }
    // Nothing to do while one is loaded or loading; a show re-loads by itself.
    void LoadInterstitial();
    void ShowInterstitial();
    bool IsRewardedVideoAvailable() const { return rewarded_.ready; }
    void ShowRewardedVideo();

    // A new banner replaces the old one; it appears once loaded unless hidden.
    void LoadBanner(BannerSize size, BannerPosition position);
    void DisplayBanner();
    void HideBanner();
    void DestroyBanner();
    bool IsBannerShown() const;

    // Whether a full-screen ad covers the game.
    bool IsShowing() const { return showing_.has_value(); }
    // The player's back gesture on a shown ad: the ad goes, time runs again,
    // and the close is reported as any close is, except in never-close mode,
    // whose SDK never reports one. It lets a caller that gave up on such an
    // ad get its screen back.
    void Dismiss();

    engine::Event<> OnInterstitialReady;
    engine::Event<> OnInterstitialClosed;
    engine::Event<int, const std::string&> OnInterstitialShowFailed;  // code, description
    engine::Event<bool> OnRewardedVideoAvailabilityChanged;
    engine::Event<> OnRewardedVideoClosed;
    engine::Event<int, const std::string&> OnRewardedVideoShowFailed;  // code, description
    engine::Event<const AdPlacement&> OnRewardedVideoRewarded;

private:
    class Driver;
    struct Load {
        bool enabled = false;  // its unit was given to Init
        bool loading = false;
        bool ready = false;
        double readyAt = 0.0;
    };
    struct Showing {
        // Declared, so clang can tell it is constructible inside this class.
        Showing() {}
        AdKind kind = AdKind::Interstitial;
        float secondsLeft = 0.0f;
        bool played = false;
        float savedTimeScale = 1.0f;
        std::unique_ptr<AdCard> card;
    };
    struct Timer {
        double at = 0.0;
        std::function<void()> call;
    };

    void Tick(float unscaledDelta);
    void Later(std::function<void()> callback);
    void StartLoad(Load& load);
    // Shows the loaded ad of `kind`, or reports why it cannot.
    void Show(AdKind kind);
    void Played();
    void Close();
    void EndShow(bool reportClose);
    void ReportClose(AdKind kind);
    bool ShowWouldFail(const Load& load, AdKind kind);
    void FailShow(AdKind kind, int code, const std::string& description);

    engine::Engine& engine_;
    AdMediationSettings settings_;
    bool initialised_ = false;
    bool trackNetworkState_ = false;
    bool paused_ = false;
    std::string appKey_;
    std::vector<std::string> units_;
    double clock_ = 0.0;  // unscaled seconds the SDK has run, paused time left out
    Load interstitial_, rewarded_, banner_;
    std::optional<BannerSize> bannerSize_;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    bool bannerHidden_ = false;
    std::unique_ptr<BannerView> bannerView_;
    std::optional<Showing> showing_;
    std::vector<Timer> timers_;
    std::vector<std::function<void()>> pending_;
    engine::Ref<engine::GameObject> driver_;
};

}  // namespace sdk
