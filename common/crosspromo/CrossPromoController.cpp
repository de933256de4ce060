/*
 * The constructor subscribes to the model it owns, so the handlers can capture this: the model
 * dies with the controller. Bind must follow, since it supplies the view and starts the fetch.
 * Announcements and taps then go through _view and are dropped while it is null. ShowNextBanner
 * returns no banner itself; its result comes back through the same two model events.
 */
#include "common/crosspromo/CrossPromoController.h"

#include "common/crosspromo/CrossPromoView.h"
#include "engine/core/Log.h"

namespace QuillonCommon::CrossPromo {

CrossPromoController::CrossPromoController(std::unique_ptr<CrossPromoModel> model,
                                           CrossPromoAnalytics& crossPromoAnalytics,
                                           engine::UrlOpener& urlOpener)
    : _model(std::move(model)), _crossPromoAnalytics(crossPromoAnalytics), urlOpener_(urlOpener) {
    _model->OnCrossPromoLoaded.Subscribe(
        [this](const CrossPromoBanner& banner) { OnCrossPromoLoaded(banner); });
    _model->OnNoCrossPromo.Subscribe([this] { OnNoCrossPromo(); });
}

void CrossPromoController::Bind(CrossPromoView& view) {
    // Set before the fetch, because an announcement made during FetchCrossPromo would otherwise
    // find no view and be lost.
    _view = &view;
    _model->FetchCrossPromo();
}

void CrossPromoController::Detach(CrossPromoView& view) {
    // Only the view now attached can detach itself; a call from an earlier one leaves its
    // successor in place.
    if (_view == &view) _view = nullptr;
}

void CrossPromoController::OnError(std::string_view message) {
    engine::Log::Error("CrossPromo banner error: {}", message);
}

void CrossPromoController::OnBannerClicked(const CrossPromoBanner& banner) {
    if (!_view) return;
    _crossPromoAnalytics.TrackBannerClickedEvent(banner, _view->Placement());
    // The opener refuses (and logs) anything but an http or https address.
    urlOpener_.Open(banner.StoreUrl);
}

void CrossPromoController::ShowNextBanner() {
    _model->NextBanner();
}

void CrossPromoController::OnCrossPromoLoaded(const CrossPromoBanner& banner) {
    if (!_view) return;
    // The video address comes from the network: only a web address is ever fetched.
    if (!engine::UrlOpener::WebAddress(banner.BannerUrl)) {
        OnError("the video address of " + banner.PackageName + " is not an http or https address");
        _view->Hide();
        return;
    }
    // The impression is counted when the banner is handed over, before its video is prepared.
    _crossPromoAnalytics.TrackImpression(banner, _view->Placement());
    _view->LoadBanner(banner);
}

void CrossPromoController::OnNoCrossPromo() {
    if (_view) _view->Hide();
}

}  // namespace QuillonCommon::CrossPromo
