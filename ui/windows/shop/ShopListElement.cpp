/*
 * Draws one good into a shop slot and reports taps on it. Draw stores the good, then sets
 * whichever parts are present from it, while Select switches only the frame. A click hands the
 * stored good to the subscribers of SelectItem and does nothing before the first Draw.
 */
#include "ui/windows/shop/ShopListElement.h"

#include <cmath>
#include <string>

#include "common/shop/SimpleShopGoods.h"
#include "engine/core/GameObject.h"
#include "ui/style/Palette.h"

namespace UI::Windows::Shop {

void ShopListElement::Draw(Item skin, bool affordable) {
    // The good must not be null. It is stored first because the steps below, ShouldShowPrice
    // included, read it from _item.
    _item = std::move(skin);
    if (BallSkinGraphic* icon = ItemIcon.Get())
        icon->material = lookOf ? lookOf(_item->IconResourceUri()) : nullptr;
    if (engine::GameObject* lock = LockState.Get()) lock->SetActive(_item->IsLocked());
    if (engine::GameObject* owned = OwnedMark.Get()) owned->SetActive(!_item->IsLocked());
    if (engine::GameObject* price = PriceHolder.Get()) price->SetActive(ShouldShowPrice());
    if (engine::ui::Label* cost = Cost.Get()) {
        cost->text = std::to_string(static_cast<long long>(std::lround(_item->Cost())));
        cost->color = affordable ? Style::Palette::PriceAffordable : Style::Palette::PriceTooDear;
    }
    // A redrawn slot loses its frame, so a caller that wants one calls Select(true) after Draw.
    Select(false);
}

void ShopListElement::Select(bool isSelected) {
    if (engine::ui::Image* frame = Selection.Get()) frame->gameObject().SetActive(isSelected);
}

bool ShopListElement::ShouldShowPrice() const {
    using Category = QuillonCommon::Shop::SimpleShopGoods::Category;
    return _item && _item->IsLocked() &&
           _item->CategoryId() == static_cast<int>(Category::UnlockForCoins);
}

void ShopListElement::OnPointerClick(const engine::PointerEvent&) {
    if (_item) SelectItem(_item);
}

}  // namespace UI::Windows::Shop
