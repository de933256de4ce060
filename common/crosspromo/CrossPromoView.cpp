/*
 * Ties the view to its controller from Construct to OnDestroy and forwards button presses to it.
 */
#include "common/crosspromo/CrossPromoView.h"

namespace QuillonCommon::CrossPromo {

void CrossPromoView::Construct(std::unique_ptr<CrossPromoController> controller) {
    // Stored before Bind, which may call LoadBanner at once, where a derived view may already use
    // controller().
    _controller = std::move(controller);
    _controller->Bind(*this);
}

void CrossPromoView::OnBannerClicked() {
    if (_controller && _currentPromoBanner) _controller->OnBannerClicked(*_currentPromoBanner);
}

void CrossPromoView::ShowNextBanner() {
    if (_controller) _controller->ShowNextBanner();
}

void CrossPromoView::OnDestroy() {
    if (_controller) _controller->Detach(*this);
}

}  // namespace QuillonCommon::CrossPromo
