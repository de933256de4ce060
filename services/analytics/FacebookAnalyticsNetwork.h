#pragma once
// The social SDK's app events as a network. Init activates the SDK (starting
// it first when needed) and listens for the application's resume, which
// activates it again, so a failed start is retried on every resume. Until the
// SDK is initialised, events wait in the buffer and are sent, in order, once
// it is.
#include <memory>

#include "app/MonoEventsBroadcaster.h"
#include "engine/di/Inject.h"
#include "sdk/analytics/social/SocialAppEvents.h"
#include "services/analytics/EventBuffer.h"
#include "services/analytics/EventFlusher.h"
#include "services/analytics/IAnalyticsNetwork.h"

namespace Integration::Scripts::Analytics {

class FacebookAnalyticsNetwork final : public IAnalyticsNetwork {
public:
    using Inject = engine::di::Inject<std::unique_ptr<EventBuffer>, std::unique_ptr<EventFlusher>,
                                      Core::MonoEventsBroadcaster&, sdk::SocialAppEvents&>;
    FacebookAnalyticsNetwork(std::unique_ptr<EventBuffer> buffer,
                             std::unique_ptr<EventFlusher> eventFlusher,
                             Core::MonoEventsBroadcaster& monoEventsBroadcaster,
                             sdk::SocialAppEvents& sdk);

    void Init() override;
    void Track(std::string_view eventName, const SharedParameters& parameters) override;

    const EventBuffer& buffer() const { return *buffer_; }

private:
    void ActivateFb();
    void FlushEvents();
    void OnApplicationPause(bool paused);

    std::unique_ptr<EventBuffer> buffer_;
    std::unique_ptr<EventFlusher> eventFlusher_;
    Core::MonoEventsBroadcaster& monoEventsBroadcaster_;
    sdk::SocialAppEvents& sdk_;
    // A start that completes after this network is gone asks this first.
    std::shared_ptr<FacebookAnalyticsNetwork*> self_;
};

}  // namespace Integration::Scripts::Analytics
