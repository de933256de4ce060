#pragma once
// Stand-in for the first analytics SDK (the one whose start is a dependency
// check). Its check runs on a worker thread of its own for a settable time
// and reports its status back on the main thread, through the engine's
// main-thread queue, as the real SDK's continuation would after being
// brought back there. Events are taken once a check has reported the
// dependencies available; before that the SDK is not ready, and what it is
// given is logged as an error and dropped. Taken events go to the outbox
// Outbox/primary-analytics.jsonl.
//
//   sdk::PrimaryAnalytics sdk(engine, dataFolder);
//   sdk.CheckAndFixDependenciesAsync([](sdk::DependencyStatus s) { ... main thread ... });
//   sdk.LogEvent("session_start", {{"session_id", int64_t{5}}});
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "sdk/analytics/outbox/Outbox.h"

namespace engine {
class Engine;
}

namespace sdk {

enum class DependencyStatus { Available, Missing, Disabled, UpdateRequired };
std::string_view DependencyStatusName(DependencyStatus status);

struct PrimaryAnalyticsSettings {
    std::chrono::milliseconds checkDuration{300};
    DependencyStatus checkResult = DependencyStatus::Available;
};

class PrimaryAnalytics {
public:
    static constexpr std::string_view kOutboxName = "primary-analytics";

    // The SDK's own parameter: a text, a 64-bit integer or a double.
    struct Parameter {
        std::string name;
        std::variant<std::string, int64_t, double> value;
    };

    PrimaryAnalytics(engine::Engine& engine, const std::filesystem::path& dataFolder,
                     PrimaryAnalyticsSettings settings = {});
    // Stops a check still running and waits for its thread.
    ~PrimaryAnalytics();
    PrimaryAnalytics(const PrimaryAnalytics&) = delete;
    PrimaryAnalytics& operator=(const PrimaryAnalytics&) = delete;

    // Call on the main thread; `done` runs there in a frame after the check ends.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    bool IsReady() const { return ready_; }
    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);

    Outbox& outbox() { return outbox_; }

private:
    engine::Engine& engine_;
    PrimaryAnalyticsSettings settings_;
    Outbox outbox_;
    bool ready_ = false;
    // Posted results hold it weakly, so a result that outlives the SDK is dropped.
    std::shared_ptr<PrimaryAnalytics*> self_;
    std::vector<std::jthread> checks_;
};

}  // namespace sdk
