#pragma once
// Every analytics event of the game goes through here: the common parameters
// are added to the event's dictionary (replacing the caller's entries of the
// same names), then each network gets the event, in list order, all with the
// same dictionary object. A network that throws stops the fan-out for that
// event; the error goes to the caller.
#include <vector>

#include "engine/di/Inject.h"
#include "services/analytics/CommonParametersProvider.h"
#include "services/analytics/IAnalyticsService.h"

namespace Integration::Scripts::Analytics {

class AnalyticsService final : public IAnalyticsService {
public:
    using Inject = engine::di::Inject<std::vector<IAnalyticsNetwork*>, CommonParametersProvider&>;
    AnalyticsService(std::vector<IAnalyticsNetwork*> networks,
                     CommonParametersProvider& commonParametersProvider)
        : networks_(std::move(networks)), commonParametersProvider_(commonParametersProvider) {}

    void Init() override;
    void Track(std::string_view eventName, const SharedParameters& parameters) override;

private:
    std::vector<IAnalyticsNetwork*> networks_;
    CommonParametersProvider& commonParametersProvider_;
};

}  // namespace Integration::Scripts::Analytics
