/*
 * Starts the networks and sends them events, making sure that each receives a dictionary even when
 * the caller gave none.
 */
#include "services/analytics/AnalyticsService.h"

namespace Integration::Scripts::Analytics {

void AnalyticsService::Init() {
    for (IAnalyticsNetwork* network : networks_) network->Init();
}

void AnalyticsService::Track(std::string_view eventName, const SharedParameters& parameters) {
    // Networks dereference the pointer unchecked, so a null from the caller becomes an empty
    // dictionary here.
    const SharedParameters event = parameters ? parameters : std::make_shared<EventParameters>();
    for (const sdk::EventParam& common : commonParametersProvider_.GetCommonParameters(eventName))
        event->Set(common.name, common.value);
    for (IAnalyticsNetwork* network : networks_) network->Track(eventName, event);
}

}  // namespace Integration::Scripts::Analytics
