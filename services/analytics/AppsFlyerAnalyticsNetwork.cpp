/*
 * Gives the attribution SDK its key, debug flag and application id before starting it; the flag is
 * on unless NDEBUG is defined.
 */
#include "services/analytics/AppsFlyerAnalyticsNetwork.h"

namespace Integration::Scripts::Analytics {

const char* const AppsFlyerAnalyticsNetwork::APPS_FLYER_API_KEY = CUPTOSS_ATTRIBUTION_KEY;

void AppsFlyerAnalyticsNetwork::Init() {
    sdk_.SetDevKey(APPS_FLYER_API_KEY);
#ifdef NDEBUG
    sdk_.SetIsDebug(false);
#else
    sdk_.SetIsDebug(true);
#endif
    sdk_.SetAppId(ANDROID_PACKAGE_NAME);
    sdk_.StartSdk(APPS_FLYER_API_KEY, CALLBACK_OBJECT_NAME);
}

}  // namespace Integration::Scripts::Analytics
