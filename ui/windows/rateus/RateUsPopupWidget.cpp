/*
 * Builds the rate-us popup and keeps its look in step with the popup's state. Taps call into that
 * state, and its OnChanged event comes back to Redraw, which reads the stars and the visibility
 * afresh. The widget stores no rating of its own, so the buttons never change the picture
 * directly.
 */
#include "ui/windows/rateus/RateUsPopupWidget.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/style/Palette.h"
#include "ui/style/UiStyle.h"

namespace UI::Windows::RateUsPopup {

using QuillonCommon::RateUs::RateUsPopupView;
using UI::Style::ButtonKind;
using UI::Style::UiStyle;

namespace {

constexpr float kStarSize = 72.0f;
// Distance between star centres; with stars 72 wide it leaves gaps of 10.
constexpr float kStarStep = 82.0f;

}  // namespace

RateUsPopupWidget& RateUsPopupWidget::Create(engine::ui::RectTransform& parent,
                                             const UiStyle& style, RateUsPopupView& popup) {
    engine::ui::RectTransform& root = style.WindowRoot(parent, kObjectName, true);
    engine::ui::RectTransform& panel = style.Panel(root, "Panel", {500, 430});
    style.Title(panel, "Title", "Rate us");
    engine::ui::RectTransform& question = UiStyle::Centred(panel, "Question", {440, 40}, {0, 90});
    style.Text(question, "Text", "Do you enjoy the game?");

    auto& widget = root.gameObject().AddComponent<RateUsPopupWidget>();
    // Redraw reads this pointer and the star labels, so both must be filled before the first call
    // below.
    widget.popup_ = &popup;
    for (int i = 0; i < RateUsPopupView::kStars; ++i) {
        // Centres five stars on the panel: i = 0 gives -164, i = 2 gives 0 and i = 4 gives 164.
        const float x = (static_cast<float>(i) - 2.0f) * kStarStep;
        engine::ui::RectTransform& star = UiStyle::Centred(
            panel, "RateStar" + std::to_string(i + 1), {kStarSize, kStarSize}, {x, 10});
        auto& chip = star.gameObject().AddComponent<engine::ui::Image>();
        chip.sprite = *style.Atlas().Find(UiStyle::kChipSprite);
        chip.type = engine::ui::ImageType::Sliced;
        chip.color = UI::Style::Palette::Chip;
        auto& button = star.gameObject().AddComponent<engine::ui::Button>();
        // The index is copied because the loop variable changes. It counts from 0, while the
        // object names count from 1, so "RateStar1" chooses star 0.
        button.onClick.Subscribe([&popup, i] { popup.ChooseStar(i); });
        engine::ui::RectTransform& glyph =
            UiStyle::Centred(star, "Text", {kStarSize, kStarSize}, {0, 0});
        auto& label = glyph.gameObject().AddComponent<engine::ui::Label>();
        label.fontSize = 48.0f;
        // The glyph covers the whole star, so it must let taps through to the button beneath it.
        label.raycastTarget = false;
        widget.stars_[i] = &label;
    }
    style.MakeButton(panel, kRateButtonName, "Rate", ButtonKind::Primary, {200, 90}, {-110, -120})
        .onClick.Subscribe([&popup] { popup.PressRate(); });
    style
        .MakeButton(panel, kLaterButtonName, "Later", ButtonKind::Secondary, {200, 90}, {110, -120})
        .onClick.Subscribe([&popup] { popup.PressLater(); });
    // Raising skips a destroyed widget, so the popup's state may outlive it or go first.
    popup.OnChanged.Subscribe(&widget, &RateUsPopupWidget::Redraw);
    // The labels have no text or colour until this call, which also hides the root at once if the
    // popup is not shown.
    widget.Redraw();
    return widget;
}

// Repaints every star from the state rather than tracking which one changed, so repeated calls do
// no harm.
void RateUsPopupWidget::Redraw() {
    for (int i = 0; i < RateUsPopupView::kStars; ++i) {
        const bool full = popup_->IsStarFull(i);
        stars_[i]->text = full ? kFullStar : kEmptyStar;
        stars_[i]->color = full ? UI::Style::Palette::StarFull : UI::Style::Palette::StarEmpty;
    }
    // Hiding deactivates the object but leaves the OnChanged subscription in place, since a later
    // change has to bring the popup back.
    gameObject().SetActive(popup_->IsShown());
}

}  // namespace UI::Windows::RateUsPopup
