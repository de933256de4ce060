/*
 * Routes each tracked event to the SDK when it is ready and to the buffer when it is not. Init
 * leads to FlushFirebaseEvents through the service's event, and that passes the buffer to the
 * flusher with this network as the target.
 */
#include "services/analytics/FirebaseAnalyticsNetwork.h"

#include <exception>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"

namespace Integration::Scripts::Analytics {
namespace {

// Widens int32_t to int64_t and float to double. A value of another type matches no branch and
// adds nothing, so the result can be shorter than the input.
std::vector<sdk::PrimaryAnalytics::Parameter> Convert(const EventParameters& parameters) {
    std::vector<sdk::PrimaryAnalytics::Parameter> out;
    out.reserve(parameters.size());
    for (const sdk::EventParam& entry : parameters)
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::string>)
                    out.push_back({entry.name, value});
                else if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t>)
                    out.push_back({entry.name, int64_t{value}});
                else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>)
                    out.push_back({entry.name, double{value}});
            },
            entry.value);
    return out;
}

}  // namespace

void FirebaseAnalyticsNetwork::Init() {
    // Subscribing comes before the start, so a check that ends at once still reaches the flush.
    service_->OnInitialize.Subscribe(this, &FirebaseAnalyticsNetwork::FlushFirebaseEvents);
    service_->Init();
}

void FirebaseAnalyticsNetwork::Track(std::string_view eventName,
                                     const SharedParameters& parameters) {
    try {
        // Needs a non-null pointer, as the interface promises. Conversion also runs for events
        // about to be buffered, but the buffer gets the original dictionary.
        const std::vector<sdk::PrimaryAnalytics::Parameter> converted = Convert(*parameters);
        if (service_->IsFirebaseInitialized())
            service_->LogEvent(eventName, converted);
        else
            buffer_->Add(eventName, parameters);
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
    }
}

void FirebaseAnalyticsNetwork::FlushFirebaseEvents() {
    if (service_->IsFirebaseInitialized()) eventFlusher_->FlushEvents(*buffer_, *this);
}

}  // namespace Integration::Scripts::Analytics
