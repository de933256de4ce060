// The shop over a real profile: the showroom, the unlock chain (a reward for
// reward goods, the wallet in the good's own currency for the rest), refused
// payments, repeated taps, and the selection a shop window draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/profile/BaseUserProfileModel.h"
#include "common/profile/UserData.h"
#include "common/profile/UserInventory.h"
#include "common/save/DataContainer.h"
#include "common/shop/IRewardManager.h"
#include "common/shop/ShopGoodsSettings.h"
#include "common/shop/ShopSelection.h"
#include "common/shop/ShopUnlockServices.h"
#include "common/shop/SimpleGoodsInventory.h"
#include "common/shop/SimpleShop.h"
#include "common/shop/UnlockManager.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/support/TempFolder.h"

using namespace QuillonCommon::Shop;
using QuillonCommon::SaveSystem::DataContainer;
using QuillonCommon::UserProfile::BaseUserProfileModel;
using QuillonCommon::UserProfile::UserData;
using QuillonCommon::UserProfile::UserInventory;
using Category = SimpleShopGoods::Category;

namespace {

// A reward the test grants or withholds by hand; it keeps the pending callbacks.
class ScriptedReward final : public IRewardManager {
public:
    bool available = true;
    // Callbacks wait in the order they were asked for, and its size tells how many rewards are
    // running.
    std::vector<std::function<void(bool)>> pending;
    bool IsRewardAvailable() const override { return available; }
    void GetReward(std::function<void(bool)> callback) override {
        pending.push_back(std::move(callback));
    }
    // Answers the oldest request. The callback is moved out and erased before it is called, so it
    // may ask for another reward without disturbing the vector. At least one request must be
    // pending, which is why the tests check the size first.
    void Finish(bool earned) {
        auto callback = std::move(pending.front());
        pending.erase(pending.begin());
        callback(earned);
    }
};

// Leaves the good's own lock flag at its default; in these tests ownership in the profile decides
// whether an item shows as locked.
std::shared_ptr<const IShopInventoryItem> Good(std::string id, Category category, int cost,
                                               std::string currency) {
    auto good = std::make_shared<SimpleShopGoods>();
    good->_inventoryId = std::move(id);
    good->_category = category;
    good->_cost = cost;
    good->_currencyType = std::move(currency);
    return good;
}

// Makes one description for each good in the same order, so dropping the last description leaves
// exactly the last good without one. The paths derive from the id: red_skin gets Icons/red_skin
// and Previews/red_skin.
std::vector<std::shared_ptr<const IShopItemDescription>> DescriptionsOf(
    const std::vector<std::shared_ptr<const IShopInventoryItem>>& goods) {
    std::vector<std::shared_ptr<const IShopItemDescription>> out;
    for (const auto& good : goods) {
        auto d = std::make_shared<ShopItemDescription>();
        d->_inventoryId = good->InventoryId();
        d->_iconUri = "Icons/" + good->InventoryId();
        d->_previewItemUri = "Previews/" + good->InventoryId();
        out.push_back(d);
    }
    return out;
}

// One result of an unlock, with whether the good was owned when it was reported.
struct Reported {
    // The two vectors grow together: entry i of ownedThen belongs to entry i of results.
    std::vector<bool> results;
    std::vector<bool> ownedThen;
};

// A shop over a fresh profile, its chain in the sound order: reward, then wallet.
struct ShopWorld {
    ShopWorld() {
        // The records are registered before the first use of the profile, which keeps its items
        // and balances in this container.
        container.RegisterSaveable(std::make_unique<UserInventory>())
            .RegisterSaveable(std::make_unique<UserData>());
        // No installer runs here, so the starter good is granted by hand. It is granted before
        // Open so that the first listing already shows it unlocked.
        profile.AddItem("default_skin", 1);
        shop.Open();
    }
    // Runs before any member is destroyed, so the shop closes while its inventory and unlock
    // manager still exist.
    ~ShopWorld() { shop.Close(); }

    // Throws for an unknown id instead of returning null, so callers can dereference the result
    // directly and a mistyped id fails the test with its name.
    std::shared_ptr<const IShopItem> Item(const std::string& id) const {
        for (const auto& item : shop.Items())
            if (item->InventoryId() == id) return item;
        throw std::logic_error("no item " + id);
    }
    // Builds a callback that records the result and, at that same moment, whether the good is
    // owned. This is how a test sees that the grant came before the report. The id is copied, but
    // reported and this world are held by reference and must outlive a pending reward.
    UnlockCallback Into(Reported& reported, const std::string& id) {
        return [this, &reported, id](bool ok) {
            reported.results.push_back(ok);
            reported.ownedThen.push_back(profile.HasItem(id));
        };
    }
    // Reads the count and not just HasItem, because a good granted twice would look the same as
    // one granted once.
    int Owned(const std::string& id) const {
        return container.GetData<UserInventory>().GetItemCount(id);
    }

    // The order of these members matters: each is constructed from those above it, from the folder
    // through the container and profile to the shop. Moving one above something it takes would
    // hand over an object that is not yet constructed.
    testing_support::TempFolder dir;
    DataContainer container{dir.path()};
    BaseUserProfileModel profile{container};
    ScriptedReward reward;
    // The keys good stands between the two coin goods on purpose, so that a showroom grouped by
    // category differs from this list.
    std::vector<std::shared_ptr<const IShopInventoryItem>> goods{
        Good("default_skin", Category::UnlockForCoins, 0, "coins"),
        Good("glossy_skin", Category::UnlockWithKeys, 3, "keys"),
        Good("red_skin", Category::UnlockForCoins, 100, "coins"),
        Good("stripes_skin", Category::UnlockAsReward, 0, "reward"),
        Good("dots_skin", Category::UnlockAsReward, 0, "reward"),
    };
    UnlockWithRewardService rewardService{profile, reward};
    UnlockWithSpendableService spendableService{profile};
    // The manager receives the addresses of the two services, so both are declared above it and
    // outlive it. The list order is the order of the chain, with the reward service first.
    UnlockManager unlockManager{profile, {&rewardService, &spendableService}};
    SimpleGoodsInventory inventory{profile, goods};
    SimpleShop shop{inventory, unlockManager, DescriptionsOf(goods)};
};

class ShopTest : public testing::Test {
protected:
    // The world comes first because the references below are bound to its members.
    ShopWorld w;
    BaseUserProfileModel& profile = w.profile;
    SimpleShop& shop = w.shop;
    ScriptedReward& reward = w.reward;
};

}  // namespace

TEST_F(ShopTest, TheShowroomGroupsByCategoryInTheOrderFirstMetWithLocksFromTheInventory) {
    std::vector<std::string> ids;
    for (const auto& item : shop.Items()) ids.push_back(item->InventoryId());
    // The coins group opens with default_skin and pulls red_skin forward past glossy_skin; the
    // keys and reward groups follow, each keeping the order of its goods.
    EXPECT_EQ(ids, (std::vector<std::string>{"default_skin", "red_skin", "glossy_skin",
                                             "stripes_skin", "dots_skin"}));
    EXPECT_FALSE(w.Item("default_skin")->IsLocked());
    const auto red = w.Item("red_skin");
    EXPECT_TRUE(red->IsLocked());
    EXPECT_EQ(red->Cost(), 100.0f);
    EXPECT_EQ(red->CurrencyType(), "coins");
    EXPECT_EQ(red->IconResourceUri(), "Icons/red_skin");
    EXPECT_EQ(red->PreviewResourceUri(), "Previews/red_skin");
    // Coins and rewards have two goods each, so a size of one can only be the keys category with
    // glossy_skin. A number that is no category throws and does not give an empty list.
    EXPECT_EQ(shop.GetCategoryItems(2).size(), 1u);
    EXPECT_THROW(shop.GetCategoryItems(7), std::out_of_range);
}

TEST_F(ShopTest, AGoodWithoutADescriptionFailsTheListingAndKeepsTheShowroom) {
    auto descriptions = DescriptionsOf(w.goods);
    // Removes the description of dots_skin, the last good. The goods before it are complete, so an
    // empty showroom afterwards shows that a failed Open keeps no partial listing.
    descriptions.pop_back();
    SimpleShop incomplete{w.inventory, w.unlockManager, descriptions};
    EXPECT_THROW(incomplete.Open(), std::logic_error);
    EXPECT_TRUE(incomplete.Items().empty());
    // Closing after a failed Open must not throw.
    incomplete.Close();
}

TEST_F(ShopTest, ARewardGoodAsksTheRewardAndIsGrantedOnlyWhenEarned) {
    // Both passes share one profile, so the order counts: the failed reward leaves the good locked
    // and the second pass can ask again. The other way round, the good would already be owned and
    // no reward would be asked.
    for (const bool earned : {false, true}) {
        SCOPED_TRACE(earned);
        // Adds 500 coins in each pass, so with nothing spent the balance is 500 after the first
        // and 1000 after the second.
        profile.TryUpdateWallet("coins", 500);
        Reported reported;
        shop.Purchase(*w.Item("stripes_skin"), w.Into(reported, "stripes_skin"));
        ASSERT_EQ(reward.pending.size(), 1u) << "the wallet service must not take a reward good";
        EXPECT_TRUE(reported.results.empty()) << "nothing before the reward reports";
        EXPECT_FALSE(profile.HasItem("stripes_skin"));
        reward.Finish(earned);
        EXPECT_EQ(reported.results, std::vector<bool>{earned});
        EXPECT_EQ(reported.ownedThen, std::vector<bool>{earned}) << "granted before reporting";
        EXPECT_EQ(profile.HasItem("stripes_skin"), earned);
        EXPECT_EQ(w.Item("stripes_skin")->IsLocked(), !earned);
        EXPECT_EQ(profile.GetCurrencyCount("coins"), earned ? 1000 : 500) << "no price paid";
    }
}

TEST_F(ShopTest, ARewardGoodWithoutAnAvailableRewardFailsAtOnce) {
    // The refusal must come without a call to GetReward, so pending stays empty and the callback
    // has run by the time Purchase returns.
    reward.available = false;
    Reported reported;
    shop.Purchase(*w.Item("dots_skin"), w.Into(reported, "dots_skin"));
    EXPECT_TRUE(reward.pending.empty());
    EXPECT_EQ(reported.results, std::vector<bool>{false});
    EXPECT_FALSE(profile.HasItem("dots_skin"));
}

// A price is paid once, in the good's own currency; a balance short of it is
// refused as the wallet refuses it, and nothing is unlocked.
TEST(ShopPriceTest, APriceIsPaidInTheGoodsCurrencyOrRefusedWithNothingUnlocked) {
    // The rows sit around each price. For red_skin at 100, a balance of 80 is refused and kept,
    // 100 is just enough and leaves 0, and 120 leaves 20. For glossy_skin at 3 keys, 2 is refused
    // and 5 leaves 2.
    const struct {
        const char* good;
        const char* currency;
        int balance;
        bool unlocked;
        int left;
    } cases[] = {
        {"red_skin", "coins", 80, false, 80}, {"red_skin", "coins", 100, true, 0},
        {"red_skin", "coins", 120, true, 20}, {"glossy_skin", "keys", 2, false, 2},
        {"glossy_skin", "keys", 5, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.good) + " with " + std::to_string(c.balance));
        // Each row gets its own world, because a good bought in one row would be owned in the next
        // and cost nothing.
        ShopWorld fresh;
        const std::string other = c.currency == std::string("coins") ? "keys" : "coins";
        fresh.profile.TryUpdateWallet(c.currency, c.balance);
        // A small balance in the other currency would reveal a charge to the wrong one.
        fresh.profile.TryUpdateWallet(other, 7);
        // The capture has to exist before the purchase to catch the refusal that is checked below.
        engine::LogCapture log;
        Reported reported;
        fresh.shop.Purchase(*fresh.Item(c.good), fresh.Into(reported, c.good));
        EXPECT_EQ(reported.results, std::vector<bool>{c.unlocked});
        EXPECT_EQ(fresh.profile.HasItem(c.good), c.unlocked);
        EXPECT_EQ(fresh.profile.GetCurrencyCount(c.currency), c.left);
        EXPECT_EQ(fresh.profile.GetCurrencyCount(other), 7) << "the other currency is not touched";
        if (!c.unlocked) {
            EXPECT_TRUE(log.Contains(std::string("Not enough ") + c.currency));
        }
    }
}

TEST_F(ShopTest, TwoTapsInOneFrameChargeOnceAndGrantOnce) {
    // The balance covers the price twice, so a second charge would succeed and leave 50 where 150
    // is expected.
    profile.TryUpdateWallet("coins", 250);
    const auto red = w.Item("red_skin");  // both taps hold the item drawn before either
    Reported reported;
    shop.Purchase(*red, w.Into(reported, "red_skin"));
    // The held item predates the first purchase, so the unlock has to check ownership in the
    // profile. It finds the good owned and reports true without charging.
    shop.Purchase(*red, w.Into(reported, "red_skin"));
    EXPECT_EQ(reported.results, (std::vector<bool>{true, true}));
    EXPECT_EQ(profile.GetCurrencyCount("coins"), 150);
    EXPECT_EQ(w.Owned("red_skin"), 1);

    const auto stripes = w.Item("stripes_skin");
    Reported rewarded;
    shop.Purchase(*stripes, w.Into(rewarded, "stripes_skin"));
    // Unlike the coin good, this one is not owned yet, since its reward is still running. The
    // second tap therefore gets false at once, and that false precedes the first tap's result.
    shop.Purchase(*stripes, w.Into(rewarded, "stripes_skin"));
    ASSERT_EQ(reward.pending.size(), 1u) << "one reward runs for the good";
    EXPECT_EQ(rewarded.results, std::vector<bool>{false}) << "the second tap is turned away";
    reward.Finish(true);
    EXPECT_EQ(rewarded.results, (std::vector<bool>{false, true}));
    EXPECT_EQ(w.Owned("stripes_skin"), 1);
    // With the reward finished, the same old item now leads to an owned good and an immediate
    // true.
    shop.Purchase(*stripes, w.Into(rewarded, "stripes_skin"));
    EXPECT_TRUE(reward.pending.empty()) << "an owned good asks no reward";
    EXPECT_EQ(rewarded.results.back(), true);
}

TEST_F(ShopTest, AnUnlockThatNoServiceTakesFails) {
    UnlockManager empty{profile, {}};
    Reported reported;
    // The inventory keeps the order of the goods list, so index 2 is red_skin and index 0 is
    // default_skin. A failure is told twice, by the return value and by the callback, and a null
    // good fails the same way.
    EXPECT_FALSE(empty.Unlock(w.inventory.Inventory()[2], w.Into(reported, "red_skin")));
    EXPECT_FALSE(empty.Unlock(nullptr, w.Into(reported, "red_skin")));
    EXPECT_EQ(reported.results, (std::vector<bool>{false, false}));
    // Ownership is settled before any service is asked, so even an empty chain succeeds, and the
    // callback may be null.
    EXPECT_TRUE(empty.Unlock(w.inventory.Inventory()[0], nullptr)) << "owned: unlocked at once";
}

TEST_F(ShopTest, SelectingAnOwnedGoodMakesItCurrentALockedOneOnlyShowsIt) {
    ShopSelection selection{shop, profile};
    selection.SelectCurrent();
    EXPECT_EQ(selection.Selected()->InventoryId(), "default_skin");
    // A locked good becomes the selected one for display, while the profile's current item stays
    // as it was.
    selection.Select(w.Item("red_skin"));
    EXPECT_EQ(selection.Selected()->InventoryId(), "red_skin");
    EXPECT_EQ(profile.CurrentItemId(), "default_skin");

    profile.TryUpdateWallet("coins", 100);
    // The wallet settles the price within the call, so the selection is already renewed and the
    // good made current when it returns.
    selection.UnlockSelected();
    EXPECT_EQ(selection.Selected()->InventoryId(), "red_skin");
    EXPECT_FALSE(selection.Selected()->IsLocked()) << "the item of the new showroom";
    EXPECT_EQ(profile.CurrentItemId(), "red_skin");

    selection.Select(w.Item("default_skin"));
    EXPECT_EQ(profile.CurrentItemId(), "default_skin");
    // A current id that matches no listed good makes SelectCurrent throw; it does not fall back to
    // another item.
    profile.SetCurrentItemId("gone_skin");
    EXPECT_THROW(selection.SelectCurrent(), std::logic_error);
}

TEST_F(ShopTest, TheRandomRewardUnlockDrawsAmongLockedRewardGoodsOnly) {
    ShopSelection selection{shop, profile};
    // Sets a known selection to compare with after each failed draw.
    selection.SelectCurrent();
    // With stripes_skin owned, dots_skin is the only good that may be drawn.
    profile.AddItem("stripes_skin", 1);  // owned: never drawn
    // An owned or a coin good drawn would ask no reward.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // A fresh generator for each seed gives twenty separate draws, so a wrong candidate is
        // unlikely to slip through by luck.
        engine::Random random(seed);
        selection.UnlockRandomWithReward(random);
        ASSERT_EQ(reward.pending.size(), 1u) << "seed " << seed;
        // Failing the reward keeps dots_skin locked and empties pending, which puts the next seed
        // in the same starting state.
        reward.Finish(false);
        EXPECT_EQ(selection.Selected()->InventoryId(), "default_skin")
            << "a failed unlock keeps the selection";
    }
    engine::Random random(7);
    selection.UnlockRandomWithReward(random);
    reward.Finish(true);
    EXPECT_EQ(selection.Selected()->InventoryId(), "dots_skin");
    EXPECT_EQ(profile.CurrentItemId(), "dots_skin");
    // With every reward good owned there is nothing to draw, and the call has to return quietly.
    selection.UnlockRandomWithReward(random);
    EXPECT_TRUE(reward.pending.empty()) << "no locked reward good is left";
}

TEST(ShopGoodsSettingsTest, TheAuthoredGoodsLoadWithTheDefaultSkinUnlocked) {
    engine::AssetLibrary library(std::filesystem::path(CUPTOSS_SOURCE_DIR) / "assets");
    const auto settings = library.Load<ShopGoodsSettings>(ShopGoodsSettings::kResourcePath);
    // A lower bound, so goods can be added to the assets without touching this test.
    EXPECT_GE(settings->goods.size(), 8u);
    const auto found = std::find_if(settings->goods.begin(), settings->goods.end(),
                                    [](const auto& g) { return g._inventoryId == "default_skin"; });
    ASSERT_NE(found, settings->goods.end());
    EXPECT_FALSE(found->_isLocked);
}

TEST(ShopGoodsSettingsTest, ABadGoodsFileIsRejectedNamingTheField) {
    // Goods are locked unless told otherwise, so a valid starter good has to pass false.
    const auto good = [](std::string id, std::string category, std::string currency,
                         bool locked = true) {
        return nlohmann::json{{"_inventoryId", id},
                              {"_category", category},
                              {"_cost", 10},
                              {"_isLocked", locked},
                              {"_currencyType", currency}};
    };
    const auto description = [](std::string id, std::string icon = "Icons/x") {
        return nlohmann::json{
            {"_inventoryId", id}, {"_iconUri", icon}, {"_previewItemUri", "Previews/x"}};
    };
    const nlohmann::json starter = good("default_skin", "UnlockForCoins", "coins", false);
    // Each row breaks one rule in otherwise valid content and names the field to be blamed.
    // Indexes count from 0, so with the starter at goods[0] a bad second good is goods[1]. When
    // the starter is absent no entry is at fault, and the whole goods list is named.
    const struct {
        const char* what;
        nlohmann::json goods, descriptions;
        std::string field;
    } cases[] = {
        {"a currency not of its category",
         {starter, good("red", "UnlockForCoins", "keys")},
         {description("default_skin"), description("red")},
         "goods[1]._currencyType"},
        {"an id used twice",
         {starter, good("default_skin", "UnlockAsReward", "reward")},
         {description("default_skin")},
         "goods[1]._inventoryId"},
        {"a good without a description",
         {starter, good("red", "UnlockForCoins", "coins")},
         {description("default_skin")},
         "goods[1]._inventoryId"},
        {"a locked starter good",
         {good("default_skin", "UnlockForCoins", "coins")},
         {description("default_skin")},
         "goods[0]._isLocked"},
        {"no starter good",
         {good("red", "UnlockForCoins", "coins")},
         {description("red")},
         "goods"},
        {"a description of no good",
         {starter},
         {description("default_skin"), description("blue")},
         "descriptions[1]._inventoryId"},
        {"an icon outside the resources",
         {starter},
         {description("default_skin", "../secret")},
         "descriptions[0]._iconUri"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder and library for each row keep an earlier row's file or cached asset from
        // answering the load.
        testing_support::TempFolder dir;
        std::filesystem::create_directories(dir / "Settings");
        testing_support::WriteText(
            dir / "Settings/ShopGoods.json",
            nlohmann::json{{"goods", c.goods}, {"descriptions", c.descriptions}}.dump());
        engine::AssetLibrary library(dir.path());
        try {
            library.Load<ShopGoodsSettings>(ShopGoodsSettings::kResourcePath);
            // Reached only when the load did not throw. An exception of another type passes the
            // handler below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.File(), "Settings/ShopGoods.json");
            EXPECT_EQ(e.FieldName(), c.field) << e.what();
        }
    }
}
