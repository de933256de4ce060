/*
 * Forwards the popup's rating event as the Android flow's own, subscribed from construction to
 * destruction so that no call reaches a destroyed object.
 */
#include "common/rateus/IRateUs.h"

namespace QuillonCommon::RateUs {

AndroidRateUs::AndroidRateUs(RateUsPopupController& popupController)
    : _popupController(popupController) {
    _popupController.OnRateApp.Subscribe(this, &AndroidRateUs::OnPopupRateApp);
}

AndroidRateUs::~AndroidRateUs() {
    _popupController.OnRateApp.Unsubscribe(this, &AndroidRateUs::OnPopupRateApp);
}

}  // namespace QuillonCommon::RateUs
