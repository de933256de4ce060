#pragma once
// The state and buttons of the rate-us popup, for a drawing view to show
// and to feed taps into: five stars (the chosen one and those before it
// full), a rate button that sends the chosen rating (0 when none is chosen)
// and a later button. The chosen rating stays when the popup is shown again.
// OnChanged is raised whenever what a drawing shows changes.
#include <array>

#include "engine/events/Event.h"

namespace QuillonCommon::RateUs {

class RateUsPopupView {
public:
    static constexpr int kStars = 5;

    engine::Event<> OnLaterButtonClick;
    engine::Event<int> OnRateButtonClick;
    engine::Event<> OnChanged;

    void Show();
    void Hide();
    bool IsShown() const { return shown_; }

    // `index` from 0; one outside the stars is ignored.
    void ChooseStar(int index);
    void PressRate() { OnRateButtonClick(currentRate); }
    void PressLater() { OnLaterButtonClick(); }

    int CurrentRate() const { return currentRate; }
    bool IsStarFull(int index) const { return index < currentRate; }

private:
    int currentRate = 0;
    bool shown_ = false;
};

}  // namespace QuillonCommon::RateUs
