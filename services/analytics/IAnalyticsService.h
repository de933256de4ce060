#pragma once
// The game's analytics entry, the type emitters depend on. It takes a null
// parameters pointer as an empty dictionary.
#include "services/analytics/IAnalyticsNetwork.h"

namespace Integration::Scripts::Analytics {

class IAnalyticsService : public IAnalyticsNetwork {};

}  // namespace Integration::Scripts::Analytics
