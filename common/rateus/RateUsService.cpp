/*
 * Joins the model's decision to the platform's rating flow, listening for its result as long as
 * the service lives.
 */
#include "common/rateus/RateUsService.h"

namespace QuillonCommon::RateUs {

RateUsService::RateUsService(RateUsModel& model, IRateUs& rateUs) : _model(model), _rateUs(rateUs) {
    _rateUs.OnRateApp().Subscribe(this, &RateUsService::MarkRated);
}

RateUsService::~RateUsService() {
    _rateUs.OnRateApp().Unsubscribe(this, &RateUsService::MarkRated);
}

void RateUsService::ShowRateWindow() {
    // This MarkRated only starts the platform's flow; the saved mark is set when OnRateApp calls
    // the service's own MarkRated.
    if (_model.CanShowRateWindow()) _rateUs.MarkRated();
}

}  // namespace QuillonCommon::RateUs
