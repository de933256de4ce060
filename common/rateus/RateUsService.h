#pragma once
// The game's entry to the rate-us prompt: ShowRateWindow asks for a rating
// when the model allows it, and a rating the platform reports marks the app
// rated for good.
#include "common/rateus/IRateUs.h"
#include "common/rateus/RateUsModel.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::RateUs {

class RateUsService {
public:
    using Inject = engine::di::Inject<RateUsModel&, IRateUs&>;
    RateUsService(RateUsModel& model, IRateUs& rateUs);
    ~RateUsService();
    RateUsService(const RateUsService&) = delete;
    RateUsService& operator=(const RateUsService&) = delete;

    void ShowRateWindow();

private:
    void MarkRated() { _model.MarkRated(); }

    RateUsModel& _model;
    IRateUs& _rateUs;
};

}  // namespace QuillonCommon::RateUs
