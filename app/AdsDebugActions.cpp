/*
 * Registers two console actions that each show an ad and log how it went. Nothing is resolved at
 * registration: a click looks the facade up through FindAds, starts the show and hands the task to
 * Report, which logs once the task completes. Both actions keep a reference to the engine, so they
 * must not run after it is gone.
 */
#include "app/AdsDebugActions.h"

#include <exception>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiSystem.h"
#include "sdk/debugconsole/DebugConsole.h"
#include "services/ads/AdsService.h"

namespace app {
namespace {

using Integration::Scripts::Ads::AdsService;

// A tester's click must not take the game down: without the facade it is logged and ignored.
AdsService* FindAds(engine::Engine& engine, std::string_view action) {
    auto& di = engine.Get<engine::di::DiSystem>();
    if (di.HasProject()) {
        try {
            return &di.Project().Resolve<AdsService>();
        } catch (const std::exception&) {
            // No ads installer in this run.
        }
    }
    engine::Log::Error("Debug action {}: no ads service is running", action);
    return nullptr;
}

// The continuation may run after the caller has returned, so it owns a copy of the name instead of
// the view.
void Report(engine::Task<bool> show, std::string_view action) {
    std::move(show).Then([name = std::string(action)](bool outcome) {
        engine::Log::Info("Debug action {}: {}", name, outcome);
    });
}

}  // namespace

void AdsDebugActions::AddTo(engine::Engine& engine) {
    auto& console = engine.Get<sdk::DebugConsole>();
    // An action already under this name is kept, so a repeated call adds nothing twice.
    if (!console.HasAction(kActions[0]))
        console.AddAction(std::string(kActions[0]), [&engine] {
            if (AdsService* ads = FindAds(engine, kActions[0]))
                Report(ads->ShowInterstitialAwaitable(kPlacement), kActions[0]);
        });
    if (!console.HasAction(kActions[1]))
        console.AddAction(std::string(kActions[1]), [&engine] {
            if (AdsService* ads = FindAds(engine, kActions[1]))
                Report(ads->ShowRewardedAwaitable(), kActions[1]);
        });
}

}  // namespace app
