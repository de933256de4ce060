/*
 * Runs a timed dependency check on a worker thread and lets events through to the outbox once a
 * check has reported Available. The worker uses only copies and touches no member; it posts its
 * result to the main thread, and ready_ is written there. LogEvent reads ready_ without a lock, so
 * it belongs on that thread too.
 */
#include "sdk/analytics/primary/PrimaryAnalytics.h"

#include <condition_variable>
#include <mutex>
#include <stop_token>

#include "engine/async/AsyncSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sdk {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Missing:
            return "Missing";
        case DependencyStatus::Disabled:
            return "Disabled";
        case DependencyStatus::UpdateRequired:
            return "UpdateRequired";
        case DependencyStatus::Available:
            break;
    }
    return "Available";
}

PrimaryAnalytics::PrimaryAnalytics(engine::Engine& engine, const std::filesystem::path& dataFolder,
                                   PrimaryAnalyticsSettings settings)
    : engine_(engine),
      settings_(settings),
      outbox_(engine, dataFolder, kOutboxName),
      self_(std::make_shared<PrimaryAnalytics*>(this)) {}

PrimaryAnalytics::~PrimaryAnalytics() {
    // Expires before the join below, because a check already past its stop test may still post a
    // result while it is being joined.
    self_.reset();
    checks_.clear();  // each jthread asks its check to stop, then joins it
}

void PrimaryAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    engine::MainThread main = engine_.Get<engine::AsyncSystem>().mainThread();
    std::weak_ptr<PrimaryAnalytics*> self = self_;
    checks_.emplace_back([main, self, done = std::move(done), duration = settings_.checkDuration,
                          result = settings_.checkResult](std::stop_token stop) mutable {
        // The check's own work: a wait that a shutdown cuts short.
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        // The predicate is constantly false, so a spurious wake-up goes back to waiting and just
        // the elapsed duration or a stop request ends it.
        wake.wait_for(lock, stop, duration, [] { return false; });
        if (stop.stop_requested()) return;
        // The latest result to arrive wins: Missing after Available makes the SDK not ready again.
        main.Post([self, done = std::move(done), result] {
            const std::shared_ptr<PrimaryAnalytics*> owner = self.lock();
            if (!owner) return;
            (*owner)->ready_ = result == DependencyStatus::Available;
            if (done) done(result);
        });
    });
}

void PrimaryAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    if (!ready_) {
        engine::Log::Error("Primary analytics: not ready, event {} dropped", name);
        return;
    }
    EventParams params;
    params.reserve(parameters.size());
    for (const Parameter& p : parameters)
        params.push_back(
            {p.name, std::visit([](const auto& v) { return ParamValue(v); }, p.value)});
    outbox_.Append(name, params);
}

}  // namespace sdk
