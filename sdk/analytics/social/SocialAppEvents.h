#pragma once
// Stand-in for a social network SDK's app events. It must be initialised
// before it takes events: Init completes in a later frame on the main thread
// and calls its callback, succeeding or not as set (a failed start leaves it
// uninitialised, so a caller can retry, as on every resume). The app's
// activation signal is counted. Events given while it is not initialised are
// logged as an error and dropped; the others go to the outbox
// Outbox/social-app-events.jsonl, with "valueToSum" beside the parameters
// when one is given.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "sdk/analytics/outbox/Outbox.h"

namespace engine {
class Engine;
}

namespace sdk {

struct SocialAppEventsSettings {
    bool initSucceeds = true;
};

class SocialAppEvents {
public:
    static constexpr std::string_view kOutboxName = "social-app-events";

    SocialAppEvents(engine::Engine& engine, const std::filesystem::path& dataFolder,
                    SocialAppEventsSettings settings = {});

    bool IsInitialized() const { return initialized_; }
    // `onInitComplete` runs in a later frame whether or not the start worked;
    // IsInitialized tells which.
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();
    int Activations() const { return activations_; }
    void LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                     const EventParams& params);

    Outbox& outbox() { return outbox_; }

private:
    engine::Engine& engine_;
    SocialAppEventsSettings settings_;
    Outbox outbox_;
    bool initialized_ = false;
    int activations_ = 0;
    // Posted completions hold it weakly, so one that outlives the SDK is dropped.
    std::shared_ptr<SocialAppEvents*> self_;
};

}  // namespace sdk
