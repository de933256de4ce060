/*
 * Decides on the prompt from the saved mark and the current progress, both read afresh on each
 * call.
 */
#include "common/rateus/RateUsModel.h"

#include "common/rateus/RateUsData.h"

namespace QuillonCommon::RateUs {

bool RateUsModel::CanShowRateWindow() const {
    if (_dataContainer.GetData<RateUsData>().WasRated()) return false;
    // The threshold itself counts: with Value 10, progress 9 is refused and 10 passes.
    return _provider.GetConditionalValue() >= _config.Value;
}

void RateUsModel::MarkRated() {
    _dataContainer.GetData<RateUsData>().MarkRated();
}

}  // namespace QuillonCommon::RateUs
