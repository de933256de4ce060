/*
 * Drives the shop window over a shop, a user profile and a save, and checks what the player sees,
 * owns and wears. Starting coins and goods are put in the profile, Open shows the window, and taps
 * on slots and buttons change it. Results are read from the window's own widgets, the profile and
 * the save. Slots are looked up by the id of the good they show, so the tests don't depend on
 * where a good is placed. Rewarded requests are held until the test answers them.
 */
#include "ui/windows/shop/ShopWindowView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ProfileCurrentSkin.h"
#include "common/save/DataContainer.h"
#include "common/shop/ShopGoodsSettings.h"
#include "common/shop/SimpleShop.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/di/Container.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/throwing/Ball.h"
#include "gameplay/throwing/BallWardrobe.h"
#include "gameplay/throwing/GameSettings.h"
#include "tests/ui/ShopWorld.h"
#include "tests/ui/WindowFixture.h"
#include "ui/windows/shop/SkinLooks.h"

namespace {

using namespace QuillonCommon::Shop;
using QuillonCommon::UserProfile::BaseUserProfileModel;
using UI::Windows::Shop::BallSkinGraphic;
using UI::Windows::Shop::ShopListElement;
using UI::Windows::Shop::ShopWindowView;

// The shop of the authored goods in its window.
class ShopWindowTest : public uitest::WindowFixture {
protected:
    ShopWindowTest() { ui.SetScreenSize({540, 960}); }
    // Runs before the members are destroyed, so an open window is hidden while the shop and
    // profile it was shown with still exist. A test that has already hidden it is left alone.
    ~ShopWindowTest() override {
        if (view.IsOpen()) view.Hide();
    }

    void Open() {
        view.Show(shop, profile);
        ui.Layout();
    }
    // Uses at(), so an index outside the slots throws instead of reading past the end.
    ShopListElement& Slot(int index) const {
        return *view._shopItemViews.at(static_cast<size_t>(index)).Get();
    }
    // The slot showing the good, or null.
    ShopListElement* SlotOf(const std::string& id) const {
        // There can be more slots than goods, and a slot without a good returns a null item, so
        // that is checked before its id is read.
        for (const auto& slot : view._shopItemViews)
            if (slot.Get()->GetItem() && slot.Get()->GetItem()->InventoryId() == id)
                return slot.Get();
        return nullptr;
    }
    // False both when no slot shows the good and when the tap doesn't land; the && keeps a null
    // slot from being used.
    bool TapSlot(const std::string& id) {
        ShopListElement* slot = SlotOf(id);
        return slot && ui.Tap(slot->gameObject().Name());
    }
    // Returns the bare material pointer, or null when no ball is previewed. Tests compare it with
    // the skin's own pointer, so an equal-looking copy would not pass.
    const engine::render::Material* Previewed() const {
        engine::GameObject* ball = view._itemPreviewDrawer.Get()->CurrentView();
        return ball ? ball->GetComponent<BallSkinGraphic>()->material.get() : nullptr;
    }

    engine::AssetLibrary& assets = engine.Get<engine::AssetLibrary>();
    // Must stay above the references below, which are bound to its parts, and below `assets`,
    // which it is built from.
    uitest::ShopWorld world{assets};
    const engine::AssetPtr<ShopGoodsSettings>& settings = world.settings;
    const engine::AssetPtr<Gameplay::BallSkins>& skins = world.skins;
    QuillonCommon::SaveSystem::DataContainer& save = world.save;
    BaseUserProfileModel& profile = world.profile;
    uitest::HeldReward& reward = world.reward;
    SimpleShop& shop = world.shop;
    ShopWindowView& view =
        ShopWindowView::Create(canvas.rectTransform(), style, UI::Windows::Shop::SkinLooks(skins));
};

TEST_F(ShopWindowTest, TheSlotsTellLockedAffordableAndOwnedGoodsApart) {
    // Enough for the red skin at 100 but not for the blue one at 150, so the table holds both a
    // bright and a dimmed price.
    ASSERT_TRUE(profile.TryUpdateWallet("coins", 120));
    Open();
    ASSERT_EQ(settings->goods.size(), 9u);
    // Nine goods fill the first nine slots, and the slots after them must be switched off.
    for (int i = 0; i < ShopWindowView::kSlots; ++i)
        EXPECT_EQ(Slot(i).gameObject().ActiveSelf(), i < 9) << i;
    struct Row {
        const char* id;
        bool lock, price, owned;
        const char* cost;
        bool bright;
    };
    // The stripes and glossy skins are locked with the price holder off, so a lock alone doesn't
    // mean a price in coins is shown.
    for (const Row& row : {Row{"default_skin", false, false, true, "0", true},
                           Row{"red_skin", true, true, false, "100", true},
                           Row{"blue_skin", true, true, false, "150", false},
                           Row{"stripes_skin", true, false, false, "0", true},
                           Row{"glossy_skin", true, false, false, "3", false}}) {
        SCOPED_TRACE(row.id);
        ShopListElement* slot = SlotOf(row.id);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->LockState.Get()->ActiveSelf(), row.lock);
        EXPECT_EQ(slot->PriceHolder.Get()->ActiveSelf(), row.price);
        EXPECT_EQ(slot->OwnedMark.Get()->ActiveSelf(), row.owned);
        EXPECT_EQ(slot->Cost.Get()->text, row.cost);
        // Gold is low in blue, the dimmed grey high.
        EXPECT_EQ(slot->Cost.Get()->color.b < 0.5f, row.bright);
        EXPECT_EQ(slot->ItemIcon.Get()->material, skins->Find(row.id));
    }
    EXPECT_EQ(view.coinsText.Get()->text, "120");
    // The balance brightens a price as soon as it can pay it.
    ASSERT_TRUE(profile.TryUpdateWallet("coins", 30));
    EXPECT_LT(SlotOf("blue_skin")->Cost.Get()->color.b, 0.5f);
    EXPECT_EQ(view.coinsText.Get()->text, "150");
}

TEST_F(ShopWindowTest, ALockedGoodIsOnlyPreviewedAndAnOwnedOneIsWornAtOnce) {
    profile.AddItem("green_skin", 1);
    Open();
    // The worn skin is selected and previewed on opening, before any tap.
    EXPECT_EQ(Previewed(), skins->Find("default_skin").get());
    EXPECT_TRUE(SlotOf("default_skin")->Selection.Get()->gameObject().ActiveSelf());

    ASSERT_TRUE(TapSlot("red_skin"));
    EXPECT_EQ(Previewed(), skins->Find("red_skin").get());
    EXPECT_TRUE(SlotOf("red_skin")->Selection.Get()->gameObject().ActiveSelf());
    EXPECT_FALSE(SlotOf("default_skin")->Selection.Get()->gameObject().ActiveSelf());
    // Selecting a locked good moves the frame and the preview, but the profile keeps the skin it
    // had.
    EXPECT_EQ(profile.CurrentItemId(), "default_skin");

    ASSERT_TRUE(TapSlot("green_skin"));
    EXPECT_EQ(profile.CurrentItemId(), "green_skin");
    ASSERT_TRUE(TapSlot("red_skin"));
    // Closes with a locked good still selected. The green skin must stay worn, and the preview
    // ball must be gone.
    view.Hide();
    EXPECT_EQ(profile.CurrentItemId(), "green_skin");
    EXPECT_EQ(view._itemPreviewDrawer.Get()->CurrentView(), nullptr);
}

TEST_F(ShopWindowTest, ASavedSkinTheShopNoLongerSellsOpensItWithNothingSelected) {
    profile.AddItem("green_skin", 1);
    // An id that no good in the shop has. The window must still open, with no selection and no
    // preview, and a later tap must work as usual.
    profile.SetCurrentItemId("skin_gone");
    Open();
    ASSERT_TRUE(view.IsOpen());
    EXPECT_EQ(view.SelectedItem(), nullptr);
    EXPECT_EQ(Previewed(), nullptr);
    ASSERT_TRUE(TapSlot("green_skin"));
    EXPECT_EQ(profile.CurrentItemId(), "green_skin");
}

TEST_F(ShopWindowTest, TheBallInPlayWearsTheSkinSelectedInTheWindow) {
    profile.AddItem("dots_skin", 1);
    Open();
    ASSERT_TRUE(TapSlot("dots_skin"));

    // A second scene in the same engine stands for the game, so the choice can reach it only
    // through the profile bound below.
    engine::Scene& game = engine.scenes().CreateScene("Game");
    engine::di::Container container(nullptr, &game);
    // The container gets its own BallSkins copy. The last check compares material pointers with
    // the original, so the copy has to share the materials and not clone them.
    container.Bind<Gameplay::BallSkins>().FromInstance(
        std::make_shared<Gameplay::BallSkins>(*skins));
    container.Bind<BaseUserProfileModel>().FromInstance(profile);
    container.Bind<Gameplay::ICurrentSkin>().To<Core::Controllers::ProfileCurrentSkin>().AsSingle();
    container.Bind<Gameplay::BallWardrobe>().AsSingle();
    Gameplay::BindFactories(container);
    container.Build();
    const auto prefab = assets.Load<Gameplay::GameSettings>("Settings/GameSettings")->BallPrefab();
    Gameplay::Ball& ball = container.Resolve<Gameplay::Ball::Factory>().Create(prefab);
    EXPECT_EQ(ball.gameObject().GetComponent<engine::render::MeshRenderer>()->DrawnMaterial(),
              skins->Find("dots_skin").get());
}

TEST_F(ShopWindowTest, UnlockingTheSelectedGoodChargesOnceAndWearsIt) {
    ASSERT_TRUE(profile.TryUpdateWallet("coins", 250));
    Open();
    ASSERT_TRUE(TapSlot("red_skin"));
    ASSERT_TRUE(ui.Tap(ShopWindowView::kUnlockButton));
    // The red skin is already owned at this second tap. One charge leaves 250 - 100 = 150; a
    // second would leave 50.
    ASSERT_TRUE(ui.Tap(ShopWindowView::kUnlockButton));
    EXPECT_EQ(profile.GetCurrencyCount("coins"), 150);
    // Reads the inventory in the save directly, so the purchase is known to be stored and not only
    // reported by the profile.
    EXPECT_EQ(save.GetData<QuillonCommon::UserProfile::UserInventory>().GetItemCount("red_skin"),
              1);
    EXPECT_EQ(profile.CurrentItemId(), "red_skin");
    EXPECT_TRUE(SlotOf("red_skin")->OwnedMark.Get()->ActiveSelf());
    EXPECT_EQ(view.coinsText.Get()->text, "150");

    // Too dear: nothing is spent and the selection stays on the locked good.
    ASSERT_TRUE(TapSlot("checker_skin"));
    // The button still takes the tap; it is the purchase that is refused.
    ASSERT_TRUE(ui.Tap(ShopWindowView::kUnlockButton));
    EXPECT_EQ(profile.GetCurrencyCount("coins"), 150);
    EXPECT_FALSE(profile.HasItem("checker_skin"));
    EXPECT_EQ(profile.CurrentItemId(), "red_skin");
}

TEST_F(ShopWindowTest, TheRewardButtonUnlocksALockedRewardGoodOnly) {
    // Owning this reward good beforehand means the button has to pass over it and offer another,
    // the dots skin.
    profile.AddItem("stripes_skin", 1);
    Open();
    ASSERT_TRUE(ui.Tap(ShopWindowView::kRewardButton));
    ASSERT_EQ(reward.pending.size(), 1u);
    // Answers the held request as watched. The good is unlocked and worn from this callback, not
    // from the tap.
    reward.pending.front()(true);
    EXPECT_TRUE(profile.HasItem("dots_skin"));
    EXPECT_EQ(profile.CurrentItemId(), "dots_skin");
    // Goes through all the goods, so a reward that unlocked more than one of them would fail here.
    for (const auto& good : settings->goods) {
        const std::string& id = good._inventoryId;
        const bool owned = id == "dots_skin" || id == "stripes_skin" || id == "default_skin";
        EXPECT_EQ(profile.HasItem(id), owned) << id;
    }
    // Every reward good owned: the button does nothing.
    ASSERT_TRUE(ui.Tap(ShopWindowView::kRewardButton));
    // The answered request is still in the list, so a size of 1 means that no second one was made.
    EXPECT_EQ(reward.pending.size(), 1u);
}

TEST_F(ShopWindowTest, EveryGoodHasASkinForItsIconAndPreview) {
    const auto look = UI::Windows::Shop::SkinLooks(skins);
    for (const auto& d : settings->descriptions) {
        SCOPED_TRACE(d._inventoryId);
        EXPECT_NE(look(d._iconUri), nullptr);
        // The icon and the preview of a good must lead to the same material, or the slot would
        // show one skin and the preview another.
        EXPECT_EQ(look(d._iconUri), look(d._previewItemUri));
    }
    // The last part of the path is a real skin, but the folder is not, so the lookup must not go
    // by the last part alone.
    EXPECT_EQ(look("Elsewhere/red_skin"), nullptr);
}

}  // namespace
