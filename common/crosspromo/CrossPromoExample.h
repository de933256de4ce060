#pragma once
// The module's example: a button on it shows the next banner of one view.
#include "common/crosspromo/CrossPromoView.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace QuillonCommon::CrossPromo {

class CrossPromoExample final : public engine::Component {
public:
    void Configure(CrossPromoView& crossPromoView) { _crossPromoView = crossPromoView; }
    // Does nothing once the view is gone.
    void OnNextBanner();

private:
    engine::Ref<CrossPromoView> _crossPromoView;
};

}  // namespace QuillonCommon::CrossPromo
