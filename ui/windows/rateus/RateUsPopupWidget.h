#pragma once
// The rate-us popup drawn in the game's style over the popup's state
// (RateUsPopupView): a modal panel with five star buttons ("RateStar1" to
// "RateStar5"), "RateButton" and "LaterButton". Taps go to the popup's state;
// the widget shows, hides and redraws its stars whenever that state changes.
// Taps reach the popup's state, which must live while the widget can be tapped.
#include <array>

#include "common/rateus/RateUsPopupView.h"
#include "engine/core/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace UI::Style {
class UiStyle;
}

namespace UI::Windows::RateUsPopup {

class RateUsPopupWidget final : public engine::Component {
public:
    static constexpr const char* kObjectName = "RateUsWindow";
    static constexpr const char* kRateButtonName = "RateButton";
    static constexpr const char* kLaterButtonName = "LaterButton";
    static constexpr const char* kFullStar = "\u2605";
    static constexpr const char* kEmptyStar = "\u2606";

    // The popup's objects under `parent`, drawn as `popup` stands.
    static RateUsPopupWidget& Create(engine::ui::RectTransform& parent,
                                     const UI::Style::UiStyle& style,
                                     QuillonCommon::RateUs::RateUsPopupView& popup);

private:
    void Redraw();

    QuillonCommon::RateUs::RateUsPopupView* popup_ = nullptr;
    std::array<engine::ui::Label*, QuillonCommon::RateUs::RateUsPopupView::kStars> stars_{};
};

}  // namespace UI::Windows::RateUsPopup
