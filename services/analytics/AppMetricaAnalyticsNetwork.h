#pragma once
// The second analytics SDK as a network: every event goes to it at once,
// with its dictionary unchanged (booleans included). Its key is configured
// by the SDK's own start-up, so Init has nothing to do.
#include "engine/di/Inject.h"
#include "sdk/analytics/secondary/SecondaryAnalytics.h"
#include "services/analytics/IAnalyticsNetwork.h"

namespace Integration::Scripts::Analytics {

class AppMetricaAnalyticsNetwork final : public IAnalyticsNetwork {
public:
    using Inject = engine::di::Inject<sdk::SecondaryAnalytics&>;
    explicit AppMetricaAnalyticsNetwork(sdk::SecondaryAnalytics& sdk) : sdk_(sdk) {}

    void Init() override {}
    void Track(std::string_view eventName, const SharedParameters& parameters) override {
        sdk_.ReportEvent(eventName, parameters->Entries());
    }

private:
    sdk::SecondaryAnalytics& sdk_;
};

}  // namespace Integration::Scripts::Analytics
