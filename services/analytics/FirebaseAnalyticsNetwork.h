#pragma once
// The first analytics SDK as a network. Its SDK takes texts, 64-bit integers
// and doubles only: other parameter types (booleans) are dropped for it.
// Until the SDK's dependency check has succeeded, events wait in the buffer
// with their dictionaries as tracked; they are sent, in order, when it does.
// Errors here are logged and swallowed: the event is lost for this network.
#include <memory>

#include "engine/di/Inject.h"
#include "services/analytics/EventBuffer.h"
#include "services/analytics/EventFlusher.h"
#include "services/analytics/FirebaseService.h"
#include "services/analytics/IAnalyticsNetwork.h"

namespace Integration::Scripts::Analytics {

class FirebaseAnalyticsNetwork final : public IAnalyticsNetwork {
public:
    using Inject =
        engine::di::Inject<std::unique_ptr<EventBuffer>, std::unique_ptr<FirebaseService>,
                           std::unique_ptr<EventFlusher>>;
    FirebaseAnalyticsNetwork(std::unique_ptr<EventBuffer> buffer,
                             std::unique_ptr<FirebaseService> service,
                             std::unique_ptr<EventFlusher> eventFlusher)
        : buffer_(std::move(buffer)),
          service_(std::move(service)),
          eventFlusher_(std::move(eventFlusher)) {}

    void Init() override;
    void Track(std::string_view eventName, const SharedParameters& parameters) override;

    const EventBuffer& buffer() const { return *buffer_; }

private:
    void FlushFirebaseEvents();

    std::unique_ptr<EventBuffer> buffer_;
    std::unique_ptr<FirebaseService> service_;
    std::unique_ptr<EventFlusher> eventFlusher_;
};

}  // namespace Integration::Scripts::Analytics
