/*
 * Wraps the SDK's start and logging behind a flag and an event. Init only begins the check; the
 * callback later sets the flag and, on success, raises OnInitialize.
 */
#include "services/analytics/FirebaseService.h"

#include "engine/core/Log.h"

namespace Integration::Scripts::Analytics {

FirebaseService::FirebaseService(sdk::PrimaryAnalytics& sdk)
    : sdk_(sdk), self_(std::make_shared<FirebaseService*>(this)) {
    OnInitialize.Subscribe([] {});
}

void FirebaseService::Init() {
    // The callback holds a weak pointer, so it does not prolong self_, and lock() gives null once
    // the service is destroyed.
    std::weak_ptr<FirebaseService*> self = self_;
    sdk_.CheckAndFixDependenciesAsync([self](sdk::DependencyStatus status) {
        const std::shared_ptr<FirebaseService*> alive = self.lock();
        if (!alive) return;
        FirebaseService& service = **alive;
        if (status == sdk::DependencyStatus::Available) {
            // The flag must be set before the event is raised, because the network's flush tests
            // it and would otherwise send nothing.
            service.isFirebaseInitialized_ = true;
            service.OnInitialize();
        } else {
            engine::Log::Error("Could not resolve all Firebase dependencies: {}",
                               sdk::DependencyStatusName(status));
            service.isFirebaseInitialized_ = false;
        }
    });
}

void FirebaseService::LogEvent(std::string_view eventName,
                               const std::vector<sdk::PrimaryAnalytics::Parameter>& parameters) {
    sdk_.LogEvent(eventName, parameters);
}

}  // namespace Integration::Scripts::Analytics
