/*
 * Holds the popup's visibility and chosen rating, raising OnChanged after the new value is stored
 * so that listeners read the current state.
 */
#include "common/rateus/RateUsPopupView.h"

namespace QuillonCommon::RateUs {

void RateUsPopupView::Show() {
    shown_ = true;
    OnChanged();
}

void RateUsPopupView::Hide() {
    shown_ = false;
    OnChanged();
}

void RateUsPopupView::ChooseStar(int index) {
    if (index < 0 || index >= kStars) return;
    // Index 3 gives rating 4, and stars 0 to 3 then show as full.
    currentRate = index + 1;
    OnChanged();
}

}  // namespace QuillonCommon::RateUs
