#pragma once
// Where the rate-us popup is drawn in a scene: once the scene's container
// hands it the popup's state, it builds the popup widget under its own object.
#include "common/rateus/RateUsPopupView.h"
#include "engine/core/Component.h"
#include "engine/di/Injectable.h"

namespace UI::Windows::RateUsPopup {

class RateUsPopupHost final : public engine::Component,
                              public engine::di::Injectable<RateUsPopupHost> {
public:
    void Construct(QuillonCommon::RateUs::RateUsPopupView& popup);
};

}  // namespace UI::Windows::RateUsPopup
