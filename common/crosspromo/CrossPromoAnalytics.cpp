/*
 * Turns a banner and its placement into an analytics event. The two public methods differ just in
 * the event name and share one private builder, so impressions and clicks carry the same
 * parameters.
 */
#include "common/crosspromo/CrossPromoAnalytics.h"

#include <string>

namespace QuillonCommon::CrossPromo {

void CrossPromoAnalytics::TrackImpression(const CrossPromoBanner& banner,
                                          std::string_view placement) {
    Track(kImpressionEvent, banner, placement);
}

void CrossPromoAnalytics::TrackBannerClickedEvent(const CrossPromoBanner& banner,
                                                  std::string_view placement) {
    Track(kClickEvent, banner, placement);
}

void CrossPromoAnalytics::Track(const char* eventName, const CrossPromoBanner& banner,
                                std::string_view placement) {
    // The placement is only a view, so it is copied into a string that owns its characters before
    // it joins the parameters.
    _analytics.Track(eventName, Integration::Scripts::Analytics::EventParameters::Make({
                                    {"promo_type", std::string("square")},
                                    {"recipient_app", banner.PackageName},
                                    {"placement", std::string(placement)},
                                }));
}

}  // namespace QuillonCommon::CrossPromo
