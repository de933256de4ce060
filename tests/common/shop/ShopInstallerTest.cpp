// The shop as its installer composes it over the authored goods, a real
// profile and the ads facade: the starter good is owned from the first start,
// a reward good is earned only through a rewarded video, and coin goods are
// paid from the wallet's coins.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/profile/BaseUserProfileModel.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/save/SaveSystemInstaller.h"
#include "common/shop/IShop.h"
#include "common/shop/ShopInstaller.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/platform/Reachability.h"
#include "services/ads/AdsAvailableService.h"
#include "services/ads/AdsService.h"
#include "tests/support/ScriptedAdsAdapter.h"
#include "tests/support/TempFolder.h"

using namespace QuillonCommon::Shop;
using Integration::Scripts::Ads::AdsAvailableService;
using Integration::Scripts::Ads::AdsService;
using Integration::Scripts::Ads::IAdsAdapter;
using Integration::Scripts::RemoteConfig::GameRemoteConfig;
using QuillonCommon::UserProfile::BaseUserProfileModel;

namespace {

// The members form one world, built in declaration order and destroyed in reverse. The container
// comes after the adapter, the remote config and the reachability because it is bound to those
// very objects, so they must outlive it.
class ShopInstallerTest : public testing::Test {
protected:
    ShopInstallerTest() {
        // The library lasts only for this constructor. What the shop needs later has to travel in
        // the loaded settings handed to the installer.
        engine::AssetLibrary library(std::filesystem::path(CUPTOSS_SOURCE_DIR) / "assets");
        c.Install<QuillonCommon::SaveSystem::SaveSystemInstaller>(dir.path());
        c.Install<QuillonCommon::UserProfile::UserProfileInstaller>();
        c.Bind<IAdsAdapter>().FromInstance(adapter);
        c.Bind<GameRemoteConfig>().FromInstance(remoteConfig);
        c.Bind<engine::Reachability>().FromInstance(reachability);
        c.BindInterfacesAndSelfTo<AdsService>().AsSingle().NonLazy();
        c.Bind<AdsAvailableService>().AsSingle();
        c.Install<ShopInstaller>(library.Load<ShopGoodsSettings>(ShopGoodsSettings::kResourcePath));
        c.Build();
        // Opening has to wait for Build, since shop() resolves from the container. Every test then
        // starts with an open shop.
        shop().Open();
    }
    ~ShopInstallerTest() override {
        // Close comes before Dispose because the shop is still resolved from the container here.
        shop().Close();
        c.Dispose();
    }

    IShop& shop() { return c.Resolve<IShop>(); }
    BaseUserProfileModel& profile() { return c.Resolve<BaseUserProfileModel>(); }
    // Searches the showroom as it is at the moment of the call, and returns null for an unknown
    // id.
    std::shared_ptr<const IShopItem> Item(const std::string& id) {
        for (const auto& item : shop().Items())
            if (item->InventoryId() == id) return item;
        return nullptr;
    }
    // The id must name a listed good, because the result of Item() is dereferenced unchecked. The
    // outcome lands in reported, possibly many steps later.
    void Purchase(const std::string& id) {
        shop().Purchase(*Item(id), [this](bool ok) { reported = ok; });
    }
    // Advances the engine in steps of 0.05 s, so 1 second is 20 steps. Rounding keeps a quotient
    // just under a whole number from losing a step.
    void Wait(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.05f)); i < n; ++i)
            engine.Step(0.05f);
    }

    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Game");
    testing_support::TempFolder dir;
    testing_support::ScriptedAdapter adapter;
    GameRemoteConfig remoteConfig;
    engine::Reachability reachability{engine::NetworkMode::Online};
    engine::di::Container c;
    // Empty until a purchase calls back, which tells a pending purchase from a refused one.
    std::optional<bool> reported;
};

}  // namespace

TEST_F(ShopInstallerTest, TheDefaultSkinIsOwnedAndWornFromTheFirstStart) {
    EXPECT_TRUE(profile().HasItem("default_skin"));
    EXPECT_EQ(profile().CurrentItemId(), "default_skin");
    ASSERT_NE(Item("default_skin"), nullptr);
    EXPECT_FALSE(Item("default_skin")->IsLocked());
}

// The chain asks the reward before the wallet: a reward good costs nothing
// in the wallet, so the wallet would otherwise hand it out for free.
TEST_F(ShopInstallerTest, ARewardGoodIsEarnedOnlyThroughARewardedVideo) {
    // The balance is there to prove that no coins are spent: it must still be 1000 at the end.
    profile().TryUpdateWallet("coins", 1000);
    adapter.rewardedAvailable = false;
    Purchase("stripes_skin");
    // No engine step lies between the purchase and this check, so the refusal has to arrive within
    // the call itself.
    EXPECT_EQ(reported, false);
    EXPECT_FALSE(profile().HasItem("stripes_skin"));
    EXPECT_EQ(adapter.rewardedShows, 0);

    adapter.rewardedAvailable = true;
    // Clears the earlier false, so that the true seen below can only come from the second
    // purchase.
    reported.reset();
    Purchase("stripes_skin");
    EXPECT_EQ(adapter.rewardedShows, 1);
    adapter.rewardedRewarded("DefaultRewardedVideo");
    adapter.rewardedClose();
    EXPECT_FALSE(profile().HasItem("stripes_skin")) << "the facade waits after the close";
    // The extra 0.2 s adds four steps beyond the facade's wait, so the check does not sit on its
    // exact edge.
    Wait(AdsService::kRewardWaitAfterClose + 0.2f);
    EXPECT_EQ(reported, true);
    EXPECT_TRUE(profile().HasItem("stripes_skin"));
    EXPECT_FALSE(Item("stripes_skin")->IsLocked());
    EXPECT_EQ(profile().GetCurrencyCount("coins"), 1000);
}

TEST_F(ShopInstallerTest, ACoinGoodIsPaidFromTheWalletsCoins) {
    // The authored price of the red skin is 100, so 120 leaves 20. Changing that price in the
    // assets changes the balance expected here.
    profile().TryUpdateWallet("coins", 120);
    Purchase("red_skin");
    EXPECT_EQ(reported, true);
    EXPECT_EQ(profile().GetCurrencyCount("coins"), 20);
    EXPECT_EQ(adapter.rewardedShows, 0);
}
