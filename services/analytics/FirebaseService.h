#pragma once
// The first analytics SDK's start and event logging. Init starts the SDK's
// dependency check, which runs on a worker thread; its end is handled on the
// main thread (the SDK posts it there), where the flag is set and
// OnInitialize raised, so events tracked meanwhile and the flush that follows
// keep their order without locks.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/di/Inject.h"
#include "engine/events/Event.h"
#include "sdk/analytics/primary/PrimaryAnalytics.h"

namespace Integration::Scripts::Analytics {

class FirebaseService {
public:
    using Inject = engine::di::Inject<sdk::PrimaryAnalytics&>;
    explicit FirebaseService(sdk::PrimaryAnalytics& sdk);

    bool IsFirebaseInitialized() const { return isFirebaseInitialized_; }
    engine::Event<> OnInitialize;

    void Init();
    void LogEvent(std::string_view eventName,
                  const std::vector<sdk::PrimaryAnalytics::Parameter>& parameters);

private:
    sdk::PrimaryAnalytics& sdk_;
    bool isFirebaseInitialized_ = false;
    // The check's end may come after this service is gone; it asks this first.
    std::shared_ptr<FirebaseService*> self_;
};

}  // namespace Integration::Scripts::Analytics
