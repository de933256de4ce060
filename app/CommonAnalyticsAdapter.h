#pragma once
// The common library's analytics face over the game's pipeline, so its
// modules' events (cross-promotion) get the common parameters and reach every
// network like the game's own. Starting and pausing belong to the pipeline:
// the application controller starts it once and each network follows the
// lifecycle itself, so those calls pass nothing on.
#include "common/analytics/IAnalytics.h"
#include "engine/di/Inject.h"
#include "services/analytics/IAnalyticsService.h"

namespace Integration::Scripts::Analytics {

class CommonAnalyticsAdapter final : public QuillonCommon::Analytics::IAnalytics {
public:
    using Inject = engine::di::Inject<IAnalyticsService&>;
    explicit CommonAnalyticsAdapter(IAnalyticsService& analyticsService)
        : analyticsService_(analyticsService) {}

    void Init() override {}
    void Track(std::string_view eventName, const SharedParameters& parameters) override {
        analyticsService_.Track(eventName, parameters);
    }
    void OnApplicationPause(bool) override {}

private:
    IAnalyticsService& analyticsService_;
};

}  // namespace Integration::Scripts::Analytics
