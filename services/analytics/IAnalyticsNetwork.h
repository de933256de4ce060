#pragma once
// One analytics destination: started once, then handed every event.
#include <string_view>

#include "services/analytics/EventParameters.h"

namespace Integration::Scripts::Analytics {

class IAnalyticsNetwork {
public:
    virtual ~IAnalyticsNetwork() = default;
    virtual void Init() = 0;
    // `parameters` is never null here; AnalyticsService makes one when the caller had none.
    virtual void Track(std::string_view eventName, const SharedParameters& parameters) = 0;
};

}  // namespace Integration::Scripts::Analytics
