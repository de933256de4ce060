/*
 * Sends events to the social SDK, or buffers them while it is not initialised. Init and each
 * return from pause go through ActivateFb, which either reports an activation or starts the SDK;
 * the start's callback then activates it and flushes the buffer through Track.
 */
#include "services/analytics/FacebookAnalyticsNetwork.h"

#include <exception>
#include <optional>

#include "engine/core/Log.h"

namespace Integration::Scripts::Analytics {

FacebookAnalyticsNetwork::FacebookAnalyticsNetwork(
    std::unique_ptr<EventBuffer> buffer, std::unique_ptr<EventFlusher> eventFlusher,
    Core::MonoEventsBroadcaster& monoEventsBroadcaster, sdk::SocialAppEvents& sdk)
    : buffer_(std::move(buffer)),
      eventFlusher_(std::move(eventFlusher)),
      monoEventsBroadcaster_(monoEventsBroadcaster),
      sdk_(sdk),
      self_(std::make_shared<FacebookAnalyticsNetwork*>(this)) {}

void FacebookAnalyticsNetwork::Init() {
    ActivateFb();
    monoEventsBroadcaster_.ApplicationPause.Subscribe(
        this, &FacebookAnalyticsNetwork::OnApplicationPause);
}

void FacebookAnalyticsNetwork::Track(std::string_view eventName,
                                     const SharedParameters& parameters) {
    if (sdk_.IsInitialized())
        sdk_.LogAppEvent(eventName, std::nullopt, parameters->Entries());
    else
        buffer_->Add(eventName, parameters);
}

void FacebookAnalyticsNetwork::ActivateFb() {
    // An exception caught here is logged and goes no further, so the networks after this one still
    // get their Init.
    try {
        if (sdk_.IsInitialized()) {
            sdk_.ActivateApp();
            return;
        }
        // The callback may come after this network is destroyed. It holds only a weak pointer, so
        // lock() then gives null and it returns without touching the object.
        std::weak_ptr<FacebookAnalyticsNetwork*> self = self_;
        sdk_.Init([self] {
            const std::shared_ptr<FacebookAnalyticsNetwork*> alive = self.lock();
            if (!alive) return;
            FacebookAnalyticsNetwork& network = **alive;
            if (network.sdk_.IsInitialized()) {
                network.sdk_.ActivateApp();
                network.FlushEvents();
            } else {
                // Buffered events stay where they are; the next return from pause tries the start
                // again.
                engine::Log::Error("Failed initialize fb sdk");
            }
        });
    } catch (const std::exception& e) {
        engine::Log::Info("{}", e.what());
    }
}

void FacebookAnalyticsNetwork::FlushEvents() {
    // Without this check, Track would put the items back into the buffer rather than send them.
    if (sdk_.IsInitialized()) eventFlusher_->FlushEvents(*buffer_, *this);
}

void FacebookAnalyticsNetwork::OnApplicationPause(bool paused) {
    if (!paused) ActivateFb();
}

}  // namespace Integration::Scripts::Analytics
