#pragma once
// Reports banners shown and tapped through the common library's analytics
// face: "cross_promo_impression" and "cross_promo_click", each with
// "promo_type" ("square"), "recipient_app" (the banner's package) and
// "placement" (where the view stands), in that order.
#include <string_view>

#include "common/analytics/IAnalytics.h"
#include "common/crosspromo/CrossPromoBanner.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::CrossPromo {

class CrossPromoAnalytics final {
public:
    static constexpr const char* kImpressionEvent = "cross_promo_impression";
    static constexpr const char* kClickEvent = "cross_promo_click";

    using Inject = engine::di::Inject<Analytics::IAnalytics&>;
    explicit CrossPromoAnalytics(Analytics::IAnalytics& analytics) : _analytics(analytics) {}

    void TrackImpression(const CrossPromoBanner& banner, std::string_view placement);
    void TrackBannerClickedEvent(const CrossPromoBanner& banner, std::string_view placement);

private:
    void Track(const char* eventName, const CrossPromoBanner& banner, std::string_view placement);

    Analytics::IAnalytics& _analytics;
};

}  // namespace QuillonCommon::CrossPromo
