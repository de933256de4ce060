#pragma once
// The chosen good of an open shop, for a shop window to draw: selecting an
// owned good makes it the player's current item (the skin in use), a locked
// one is only previewed; unlocking (the selected good, or a random locked
// reward good) selects the good once the unlock succeeds.
#include <memory>

#include "common/profile/BaseUserProfileModel.h"
#include "common/shop/IShop.h"
#include "engine/core/Random.h"
#include "engine/events/Event.h"

namespace QuillonCommon::Shop {

class ShopSelection {
public:
    ShopSelection(IShop& shop, UserProfile::BaseUserProfileModel& userProfileModel)
        : _shop(shop), _userProfileModel(userProfileModel) {}

    engine::Event<const IShopItem&> OnSelected;

    const std::shared_ptr<const IShopItem>& Selected() const { return _selectedItem; }
    // Selects the showroom item of the current item; throws std::logic_error when there is none.
    void SelectCurrent();
    void Select(std::shared_ptr<const IShopItem> item);
    // Nothing for an absent or unlocked good; a failed unlock keeps the selection.
    void Unlock(std::shared_ptr<const IShopItem> item);
    void UnlockSelected() { Unlock(_selectedItem); }
    // One of the locked reward goods, drawn uniformly; nothing when there is none.
    void UnlockRandomWithReward(engine::Random& random);

private:
    // The showroom item with this id now (the showroom is rebuilt on every change).
    std::shared_ptr<const IShopItem> Find(const std::string& inventoryId) const;

    IShop& _shop;
    UserProfile::BaseUserProfileModel& _userProfileModel;
    std::shared_ptr<const IShopItem> _selectedItem;
    // An unlock may report after the selection is gone.
    std::shared_ptr<ShopSelection*> self_ = std::make_shared<ShopSelection*>(this);
};

}  // namespace QuillonCommon::Shop
