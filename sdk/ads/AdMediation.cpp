/*
 * Plays the part of an ad SDK with timed waits, and settings_.mode picks how loads, shows and
 * rewards turn out. Init comes first and enables the units. A unit then goes from loading to
 * ready, and an interstitial or rewarded ad is used up by Show and loaded again by EndShow. The
 * Driver calls Tick each frame, which moves clock_ on, finishes what is due and then runs the
 * pending_ queue. Results reach the game through that queue, never from inside the call that
 * caused them.
 */
#include "sdk/ads/AdMediation.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/ads/BannerView.h"

namespace sdk {
namespace {

constexpr std::string_view kRewardedUnit = "rewardedvideo";
constexpr std::string_view kInterstitialUnit = "interstitial";
constexpr std::string_view kBannerUnit = "banner";

// Only the integration report uses this, to give a verdict without printing the key; Init accepts
// any key that is not empty. The unsigned char matters because isxdigit is undefined for negative
// values.
bool LooksLikeAppKey(const std::string& key) {
    return key.size() == 8 && std::all_of(key.begin(), key.end(),
                                          [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

// Runs the SDK in the frame loop: its timers on unscaled time, its callbacks.
class AdMediation::Driver final : public engine::Component {
public:
    // The destructor clears it, so an Update that still arrives afterwards does nothing.
    AdMediation* owner = nullptr;
    void Update() override {
        // A showing ad sets the time scale to 0, and scaled time would freeze its own countdown.
        if (owner) owner->Tick(engine().time().unscaledDeltaTime());
    }
};

std::string AdPlacement::ToString() const {
    return fmt::format("{}: {} {}", name, rewardAmount, rewardName);
}

AdPlacement AdMediation::DefaultRewardedPlacement() {
    return {"DefaultRewardedVideo", "Reward", 1};
}

AdMediation::AdMediation(engine::Engine& engine, AdMediationSettings settings)
    : engine_(engine), settings_(settings) {
    engine::GameObject& object = engine.scenes().PersistentScene().CreateObject("AdMediation");
    object.AddComponent<Driver>().owner = this;
    driver_ = &object;
}

AdMediation::~AdMediation() {
    // Gives the game its time scale back, but queues no close report, as no Tick will follow to
    // deliver it.
    if (showing_) EndShow(false);
    bannerView_.reset();
    if (engine::GameObject* object = driver_.Get()) {
        object->GetComponent<Driver>()->owner = nullptr;
        engine_.scenes().Destroy(*object);
    }
}

void AdMediation::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    if (initialised_) {
        engine::Log::Error("Ad mediation: already initialised; the second Init is ignored");
        return;
    }
    if (appKey.empty()) throw std::invalid_argument("ad mediation: the app key is empty");
    for (const std::string& unit : adUnits)
        if (unit != kRewardedUnit && unit != kInterstitialUnit && unit != kBannerUnit)
            throw std::invalid_argument("ad mediation: unknown ad unit \"" + unit + "\"");
    // Set only after the checks, so an Init that throws changes nothing and can be called again.
    initialised_ = true;
    appKey_ = appKey;
    units_ = adUnits;
    const auto has = [&](std::string_view unit) {
        return std::find(units_.begin(), units_.end(), unit) != units_.end();
    };
    interstitial_.enabled = has(kInterstitialUnit);
    banner_.enabled = has(kBannerUnit);
    rewarded_.enabled = has(kRewardedUnit);
    // Rewarded ads start loading by themselves; the other two units wait for their load calls.
    if (rewarded_.enabled) StartLoad(rewarded_);
}

void AdMediation::ValidateIntegration() const {
    if (!initialised_) {
        engine::Log::Error("Ad mediation integration: not initialised");
        return;
    }
    std::string units;
    for (const std::string& unit : units_) units += (units.empty() ? "" : ", ") + unit;
    engine::Log::Info(
        "Ad mediation integration: app key {}, ad units {}, network-state tracking {}, mode {}",
        LooksLikeAppKey(appKey_) ? "well-formed" : "not 8 hexadecimal digits", units,
        trackNetworkState_ ? "on" : "off", AdModeName(settings_.mode));
}

void AdMediation::LoadInterstitial() {
    if (!interstitial_.enabled) {
        engine::Log::Error("Ad mediation: interstitial load without the interstitial unit");
        return;
    }
    StartLoad(interstitial_);
}

void AdMediation::ShowInterstitial() {
    Show(AdKind::Interstitial);
}

void AdMediation::ShowRewardedVideo() {
    Show(AdKind::Rewarded);
}

void AdMediation::LoadBanner(BannerSize size, BannerPosition position) {
    if (!banner_.enabled) {
        engine::Log::Error("Ad mediation: banner load without the banner unit");
        return;
    }
    bannerView_.reset();
    // Both flags are cleared because StartLoad ignores a unit that is loading or ready, and the
    // new size and position would get no load.
    banner_.ready = false;
    banner_.loading = false;
    bannerSize_ = size;
    bannerPosition_ = position;
    StartLoad(banner_);
}

void AdMediation::DisplayBanner() {
    bannerHidden_ = false;
    if (bannerView_) bannerView_->SetVisible(true);
}

void AdMediation::HideBanner() {
    // Remembered even without a view, so a banner that finishes loading later starts out hidden.
    bannerHidden_ = true;
    if (bannerView_) bannerView_->SetVisible(false);
}

void AdMediation::DestroyBanner() {
    bannerView_.reset();
    banner_.ready = false;
    banner_.loading = false;
    bannerSize_.reset();
}

bool AdMediation::IsBannerShown() const {
    return bannerView_ && !bannerHidden_;
}

void AdMediation::Dismiss() {
    // An ad that never closes is still taken down here and time runs again, but no close is
    // reported.
    if (showing_) EndShow(settings_.mode != AdMode::NeverClose);
}

void AdMediation::Later(std::function<void()> callback) {
    pending_.push_back(std::move(callback));
}

void AdMediation::StartLoad(Load& load) {
    // Repeated calls are harmless: a running load keeps its time and a ready ad is kept.
    if (load.loading || load.ready) return;
    load.loading = true;
    // No fill: the network never answers, so the load never ends.
    load.readyAt = settings_.mode == AdMode::NoFill ? std::numeric_limits<double>::infinity()
                                                    : clock_ + settings_.loadSeconds;
}

// Despite its name it also reports the failure. The order of the checks decides the code: a show
// during another ad gives kAlreadyShowing even when the unit is not ready.
bool AdMediation::ShowWouldFail(const Load& load, AdKind kind) {
    if (!initialised_ || !load.enabled) {
        FailShow(kind, kNotInitialised, "The ad unit is not initialised");
        return true;
    }
    if (showing_) {
        FailShow(kind, kAlreadyShowing, "An ad is already showing");
        return true;
    }
    if (!load.ready) {
        FailShow(kind, kNoAdsToShow, "No ads to show");
        return true;
    }
    // Show clears ready only after this check, so the ad stays loaded and each further attempt
    // fails in the same way.
    if (settings_.mode == AdMode::Fail) {
        FailShow(kind, kShowFailed, "The ad failed to show");
        return true;
    }
    return false;
}

void AdMediation::FailShow(AdKind kind, int code, const std::string& description) {
    // Everything is captured by value, since the call runs after this function has returned.
    Later([this, kind, code, description] {
        if (kind == AdKind::Rewarded)
            OnRewardedVideoShowFailed(code, description);
        else
            OnInterstitialShowFailed(code, description);
    });
}

void AdMediation::Show(AdKind kind) {
    Load& load = kind == AdKind::Rewarded ? rewarded_ : interstitial_;
    if (ShowWouldFail(load, kind)) return;
    load.ready = false;
    if (kind == AdKind::Rewarded) Later([this] { OnRewardedVideoAvailabilityChanged(false); });
    Showing& show = showing_.emplace();
    show.kind = kind;
    show.secondsLeft = settings_.adSeconds;
    // Read before it is set to 0, so a game that was already paused at 0 or slowed to 0.5 gets
    // that same value back.
    show.savedTimeScale = engine_.time().timeScale();
    engine_.time().SetTimeScale(0.0f);
    show.card = std::make_unique<AdCard>(engine_, kind);
    show.card->SetSecondsLeft(show.secondsLeft);
}

// Runs once per ad, because Tick stops counting as soon as played is set. In Ok and NeverClose the
// reward is queued here, ahead of any close; the two late modes queue it from ReportClose, and
// other modes give none.
void AdMediation::Played() {
    Showing& show = *showing_;
    show.played = true;
    const AdMode mode = settings_.mode;
    if (show.kind == AdKind::Rewarded && (mode == AdMode::Ok || mode == AdMode::NeverClose))
        Later([this] { OnRewardedVideoRewarded(DefaultRewardedPlacement()); });
    // In NeverClose the button stays hidden, and the ad remains until Dismiss or the destructor
    // ends it.
    if (mode != AdMode::NeverClose) show.card->OfferClose([this] { Close(); });
}

void AdMediation::Close() {
    if (showing_) EndShow(true);
}

void AdMediation::EndShow(bool reportClose) {
    // Copied first, because the reset below destroys the record and its card, even when the call
    // came from that card's own close button.
    const AdKind kind = showing_->kind;
    engine_.time().SetTimeScale(showing_->savedTimeScale);
    showing_.reset();
    // The next ad loads even after one that never said it closed, or that
    // unit would stay empty for the rest of the run.
    Load& next = kind == AdKind::Interstitial ? interstitial_ : rewarded_;
    if (reportClose) ReportClose(kind);
    StartLoad(next);
}

void AdMediation::ReportClose(AdKind kind) {
    if (kind == AdKind::Interstitial) {
        Later([this] { OnInterstitialClosed(); });
        return;
    }
    Later([this] { OnRewardedVideoClosed(); });
    const AdMode mode = settings_.mode;
    // The reward follows the close by a delay on clock_, so a pause holds it back too.
    if (mode == AdMode::LateReward || mode == AdMode::VeryLateReward) {
        const float delay =
            mode == AdMode::LateReward ? kLateRewardSeconds : kVeryLateRewardSeconds;
        timers_.push_back(
            {clock_ + delay, [this] { OnRewardedVideoRewarded(DefaultRewardedPlacement()); }});
    }
}

void AdMediation::Tick(float unscaledDelta) {
    // A pause stops the clock, and with it countdowns, loads and late rewards; callbacks already
    // queued are still delivered.
    if (!paused_) {
        clock_ += unscaledDelta;
        if (showing_ && !showing_->played) {
            showing_->secondsLeft -= unscaledDelta;
            showing_->card->SetSecondsLeft(showing_->secondsLeft);
            if (showing_->secondsLeft <= 0.0f) Played();
        }
        const auto finishLoad = [this](Load& load, std::function<void()> report) {
            if (!load.loading || clock_ < load.readyAt) return;
            // The flags change before the report is queued, so a handler that shows the ad at once
            // finds it ready. Clearing loading also keeps the report to one per load.
            load.loading = false;
            load.ready = true;
            Later(std::move(report));
        };
        finishLoad(interstitial_, [this] { OnInterstitialReady(); });
        finishLoad(rewarded_, [this] { OnRewardedVideoAvailabilityChanged(true); });
        // A banner reports nothing to the game here; its view is simply built, with the visibility
        // last asked for.
        finishLoad(banner_, [this] {
            bannerView_ = std::make_unique<BannerView>(engine_, *bannerSize_, bannerPosition_);
            bannerView_->SetVisible(!bannerHidden_);
        });
        // The index moves on only when nothing was erased, as erasing brings the next timer into
        // the same place. Timers due in the same frame are queued in list order, not by their
        // times.
        for (size_t i = 0; i < timers_.size();) {
            if (clock_ >= timers_[i].at) {
                Later(std::move(timers_[i].call));
                timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    // Callbacks may call back in; what they cause waits for the next frame.
    std::vector<std::function<void()>> due;
    // The swap also keeps the loop valid: a callback that calls Later grows pending_, not the list
    // being walked.
    due.swap(pending_);
    for (auto& callback : due) callback();
}

}  // namespace sdk
