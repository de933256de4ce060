/*
 * Gates app events behind an initialisation that completes through the main-thread queue. Init
 * posts a completion that sets initialized_, and ActivateApp and LogAppEvent test that flag on
 * entry, so calls made between Init and its completion are refused, not held back for later.
 */
#include "sdk/analytics/social/SocialAppEvents.h"

#include "engine/async/AsyncSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sdk {

SocialAppEvents::SocialAppEvents(engine::Engine& engine, const std::filesystem::path& dataFolder,
                                 SocialAppEventsSettings settings)
    : engine_(engine),
      settings_(settings),
      outbox_(engine, dataFolder, kOutboxName),
      self_(std::make_shared<SocialAppEvents*>(this)) {}

void SocialAppEvents::Init(std::function<void()> onInitComplete) {
    std::weak_ptr<SocialAppEvents*> self = self_;
    engine_.Get<engine::AsyncSystem>().mainThread().Post([self, done = std::move(onInitComplete)] {
        const std::shared_ptr<SocialAppEvents*> owner = self.lock();
        if (!owner) return;
        SocialAppEvents& sdk = **owner;
        // Or-ed with the old value, so a repeated Init never takes away a start that has already
        // worked.
        sdk.initialized_ = sdk.initialized_ || sdk.settings_.initSucceeds;
        // Called after the flag is set, so the callback itself can already activate the app and
        // log events.
        if (done) done();
    });
}

void SocialAppEvents::ActivateApp() {
    if (!initialized_) {
        engine::Log::Error("Social app events: activation before initialisation is ignored");
        return;
    }
    ++activations_;
}

void SocialAppEvents::LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                                  const EventParams& params) {
    if (!initialized_) {
        engine::Log::Error("Social app events: not initialised, event {} dropped", name);
        return;
    }
    outbox_.Append(name, params, valueToSum);
}

}  // namespace sdk
