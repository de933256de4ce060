/*
 * Holds events back until a start has succeeded: the setters store the key and application
 * identifier, StartSdk checks them, and SendEvent then passes events on to the outbox.
 */
#include "sdk/analytics/attribution/Attribution.h"

#include "engine/core/Log.h"

namespace sdk {

void Attribution::StartSdk(std::string_view devKey, std::string callbackObjectName) {
    // The empty test matters because an empty argument would equal a key that was never set.
    if (devKey.empty() || devKey != devKey_) {
        engine::Log::Error("Attribution: start refused, the developer key is missing or differs");
        return;
    }
    if (appId_.empty()) {
        engine::Log::Error("Attribution: start refused, no application identifier");
        return;
    }
    callbackObjectName_ = std::move(callbackObjectName);
    started_ = true;
    if (debug_)
        engine::Log::Info("Attribution: started for {}, callbacks to {}", appId_,
                          callbackObjectName_);
}

void Attribution::SendEvent(std::string_view name, const EventParams& params) {
    if (!started_) {
        engine::Log::Error("Attribution: not started, event {} dropped", name);
        return;
    }
    outbox_.Append(name, params);
}

}  // namespace sdk
