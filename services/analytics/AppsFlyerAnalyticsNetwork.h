#pragma once
// The attribution SDK as a network: Init configures and starts the SDK;
// no event is ever sent to it (attribution measures installs by itself).
// The developer key is a build setting (CUPTOSS_ATTRIBUTION_KEY).
#include "engine/di/Inject.h"
#include "sdk/analytics/attribution/Attribution.h"
#include "services/analytics/IAnalyticsNetwork.h"

namespace Integration::Scripts::Analytics {

class AppsFlyerAnalyticsNetwork final : public IAnalyticsNetwork {
public:
    static const char* const APPS_FLYER_API_KEY;
    static constexpr const char* ANDROID_PACKAGE_NAME = "com.vardo.cuptoss";
    // The scene object the SDK would report to; this game reads none of its reports.
    static constexpr const char* CALLBACK_OBJECT_NAME = "AppsFlyerAnalyticsNetwork";

    using Inject = engine::di::Inject<sdk::Attribution&>;
    explicit AppsFlyerAnalyticsNetwork(sdk::Attribution& sdk) : sdk_(sdk) {}

    void Init() override;
    void Track(std::string_view, const SharedParameters&) override {}

private:
    sdk::Attribution& sdk_;
};

}  // namespace Integration::Scripts::Analytics
