/*
 * Passes a button press on to the configured view's rotation.
 */
#include "common/crosspromo/CrossPromoExample.h"

namespace QuillonCommon::CrossPromo {

void CrossPromoExample::OnNextBanner() {
    if (CrossPromoView* view = _crossPromoView.Get()) view->ShowNextBanner();
}

}  // namespace QuillonCommon::CrossPromo
