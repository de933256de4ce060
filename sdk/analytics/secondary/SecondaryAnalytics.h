#pragma once
// Stand-in for the second analytics SDK, which takes an event's name with its
// parameter dictionary as given (booleans included). Its key is configured by
// the SDK's own start-up, not by the callers, so it is ready from the start.
// Every reported event goes to the outbox Outbox/secondary-analytics.jsonl.
#include <filesystem>
#include <string_view>

#include "sdk/analytics/outbox/Outbox.h"

namespace engine {
class Engine;
}

namespace sdk {

class SecondaryAnalytics {
public:
    static constexpr std::string_view kOutboxName = "secondary-analytics";

    SecondaryAnalytics(engine::Engine& engine, const std::filesystem::path& dataFolder)
        : outbox_(engine, dataFolder, kOutboxName) {}

    void ReportEvent(std::string_view name, const EventParams& params) {
        outbox_.Append(name, params);
    }

    Outbox& outbox() { return outbox_; }

private:
    Outbox outbox_;
};

}  // namespace sdk
