#pragma once
// Stand-in for the attribution SDK. It is configured (developer key, debug
// mode, application identifier) and started with the key and the name of the
// scene object that would receive its callbacks; it sends nothing on its own.
// Events given to it after the start go to the outbox
// Outbox/attribution.jsonl; before the start they are logged as an error and
// dropped. The key is a build setting and is never logged.
#include <filesystem>
#include <string>
#include <string_view>

#include "sdk/analytics/outbox/Outbox.h"

namespace engine {
class Engine;
}

namespace sdk {

class Attribution {
public:
    static constexpr std::string_view kOutboxName = "attribution";

    Attribution(engine::Engine& engine, const std::filesystem::path& dataFolder)
        : outbox_(engine, dataFolder, kOutboxName) {}

    void SetDevKey(std::string key) { devKey_ = std::move(key); }
    void SetIsDebug(bool debug) { debug_ = debug; }
    void SetAppId(std::string appId) { appId_ = std::move(appId); }
    // Starts once the key matches the one set and an application identifier
    // is known; otherwise logs why and stays stopped.
    void StartSdk(std::string_view devKey, std::string callbackObjectName);

    bool IsStarted() const { return started_; }
    bool IsDebug() const { return debug_; }
    const std::string& AppId() const { return appId_; }
    const std::string& CallbackObjectName() const { return callbackObjectName_; }

    void SendEvent(std::string_view name, const EventParams& params);

    Outbox& outbox() { return outbox_; }

private:
    Outbox outbox_;
    std::string devKey_;
    std::string appId_;
    std::string callbackObjectName_;
    bool debug_ = false;
    bool started_ = false;
};

}  // namespace sdk
