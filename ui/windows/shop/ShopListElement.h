#pragma once
// One slot of the shop's list: the good's icon (its ball), a lock while the
// good is locked, the price chip while it is locked and sold for coins (the
// price bright when the wallet can pay it, dimmed when not), a check mark
// once it is owned, and the selection frame. A tap selects the good.
#include <functional>
#include <memory>
#include <string>

#include "common/shop/IShopItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandlers.h"
#include "ui/windows/shop/BallSkinGraphic.h"

namespace UI::Windows::Shop {

class ShopListElement final : public engine::Component,
                              public engine::ui::IPointerClickHandler,
                              public engine::ui::IBeginDragHandler,
                              public engine::ui::IDragHandler,
                              public engine::ui::IEndDragHandler {
public:
    using Item = std::shared_ptr<const QuillonCommon::Shop::IShopItem>;
    // How a slot finds the look of the good its icon address names.
    using LookOf =
        std::function<std::shared_ptr<const engine::render::Material>(const std::string& uri)>;

    engine::Ref<engine::GameObject> LockState;
    engine::Ref<engine::GameObject> PriceHolder;
    engine::Ref<engine::ui::Label> Cost;
    engine::Ref<engine::ui::Image> Selection;
    engine::Ref<BallSkinGraphic> ItemIcon;
    engine::Ref<engine::GameObject> OwnedMark;
    LookOf lookOf;

    engine::Event<Item> SelectItem;
    engine::Event<const engine::PointerEvent&> OnBeginDragEvent;
    engine::Event<const engine::PointerEvent&> OnDragEvent;
    engine::Event<const engine::PointerEvent&> OnEndDragEvent;

    const Item& GetItem() const { return _item; }
    // `affordable`: the wallet holds the price, which brightens it.
    void Draw(Item skin, bool affordable);
    void Select(bool isSelected);
    // Locked and sold for coins.
    bool ShouldShowPrice() const;

    void OnPointerClick(const engine::PointerEvent& eventData) override;
    void OnBeginDrag(const engine::PointerEvent& eventData) override {
        OnBeginDragEvent(eventData);
    }
    void OnDrag(const engine::PointerEvent& eventData) override { OnDragEvent(eventData); }
    void OnEndDrag(const engine::PointerEvent& eventData) override { OnEndDragEvent(eventData); }

private:
    Item _item;
};

}  // namespace UI::Windows::Shop
