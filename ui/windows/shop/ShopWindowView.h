#pragma once
// The shop window: the showroom in fixed slots (goods beyond them are not
// shown, slots beyond the goods are switched off), the large preview of the
// selected good, the coin balance, and the buttons "UnlockButton" (the
// selected good), "RewardButton" (a random locked reward good) and
// "ShopCloseButton". Selecting an owned good makes it the player's current item;
// a locked one is only previewed. The window follows the showroom and the
// wallet while it is open and redraws on every change.
#include <memory>
#include <vector>

#include "common/profile/BaseUserProfileModel.h"
#include "common/shop/IShop.h"
#include "common/shop/ShopSelection.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/base/BaseWindowView.h"
#include "ui/windows/shop/ShopItemPreviewDrawer.h"
#include "ui/windows/shop/ShopListElement.h"

namespace UI::Style {
class UiStyle;
}

namespace UI::Windows::Shop {

class ShopWindowView : public UI::Screens::Base::BaseWindowView {
public:
    static constexpr const char* kObjectName = "ShopWindow";
    static constexpr const char* kUnlockButton = "UnlockButton";
    static constexpr const char* kRewardButton = "RewardButton";
    static constexpr const char* kCloseButton = "ShopCloseButton";
    static constexpr int kSlots = 10;

    std::vector<engine::Ref<ShopListElement>> _shopItemViews;
    engine::Ref<ShopItemPreviewDrawer> _itemPreviewDrawer;
    engine::Ref<engine::ui::Label> coinsText;
    // The button elsewhere (the main screen's) that opens the window; may be absent.
    engine::Ref<engine::ui::Button> openButton;
    engine::Event<> Close;

    // The window's objects in the game's style under `parent`, hidden until
    // shown; `lookOf` finds a good's look from its icon or preview address.
    static ShopWindowView& Create(engine::ui::RectTransform& parent,
                                  const UI::Style::UiStyle& style, ShopListElement::LookOf lookOf);
    // "ShopButton" at the bottom left of a screen, clear of the bars at its top.
    static engine::ui::Button& CreateOpenButton(engine::ui::RectTransform& screen,
                                                const UI::Style::UiStyle& style);

    // When no showroom item is the profile's current item, nothing is selected (logged).
    void Show(QuillonCommon::Shop::IShop& shop,
              QuillonCommon::UserProfile::BaseUserProfileModel& userProfileModel);
    void Hide();
    bool IsOpen() const { return _shop != nullptr; }

    void OnUnlockClicked();
    void OnUnlockRandomWithReward();
    const std::shared_ptr<const QuillonCommon::Shop::IShopItem>& SelectedItem() const;

    void OnDestroy() override;

protected:
    virtual void OnWalletUpdate() {}
    virtual void OnShowroomUpdated() {}

private:
    void FillSlots();
    void SelectItem(std::shared_ptr<const QuillonCommon::Shop::IShopItem> item);
    void OnSelected(const QuillonCommon::Shop::IShopItem& item);
    void ShowroomChanged();
    void WalletChanged();
    void DrawCoins();
    ShopListElement* SlotOf(const std::string& inventoryId) const;

    QuillonCommon::Shop::IShop* _shop = nullptr;
    QuillonCommon::UserProfile::BaseUserProfileModel* _userProfileModel = nullptr;
    std::unique_ptr<QuillonCommon::Shop::ShopSelection> selection_;
    std::string shownSelection_;  // the id whose slot has the selection frame
};

}  // namespace UI::Windows::Shop
