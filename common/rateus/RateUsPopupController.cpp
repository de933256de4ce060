/*
 * Ties the popup view's buttons to their handlers from Initialize until Dispose, which must name
 * the same pairs.
 */
#include "common/rateus/RateUsPopupController.h"

namespace QuillonCommon::RateUs {

void RateUsPopupController::Initialize() {
    view.OnRateButtonClick.Subscribe(this, &RateUsPopupController::OnRateButtonClick);
    view.OnLaterButtonClick.Subscribe(this, &RateUsPopupController::OnLaterButtonClick);
}

void RateUsPopupController::Dispose() {
    view.OnRateButtonClick.Unsubscribe(this, &RateUsPopupController::OnRateButtonClick);
    view.OnLaterButtonClick.Unsubscribe(this, &RateUsPopupController::OnLaterButtonClick);
}

void RateUsPopupController::OnRateButtonClick(int rate) {
    // A rating of 3, or 0 when no star was chosen, skips both calls and only closes the popup.
    if (rate >= MinRateValue) {
        // Goes through AndroidRateUs to RateUsService, which sets the rated mark.
        OnRateApp();
        urlOpener_.Open(model.RateUrl());
    }
    view.Hide();
}

}  // namespace QuillonCommon::RateUs
