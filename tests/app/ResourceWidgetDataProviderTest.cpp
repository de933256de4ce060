/*
 * Checks how a currency name becomes an icon and a count for the HUD. The fixture builds a real
 * profile on a temporary folder and an atlas with a single sprite. The tests then ask the provider
 * directly, or through a HudModel that owns it and passes wallet changes on to its UpdateResource
 * subscribers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/ResourceWidgetDataProvider.h"
#include "common/profile/UserInventory.h"
#include "common/save/DataContainer.h"
#include "engine/render/Image.h"
#include "tests/support/TempFolder.h"

namespace {

using QuillonCommon::UserProfile::BaseUserProfileModel;

// A wallet of 7 coins and one atlas that holds the coin icon.
class ResourceWidgetDataProviderTest : public ::testing::Test {
protected:
    ResourceWidgetDataProviderTest() {
        data.RegisterSaveable(std::make_unique<QuillonCommon::UserProfile::UserInventory>());
        auto atlas = std::make_shared<engine::ui::SpriteAtlas>("Ui", 64);
        atlas->Add("coins_icon", engine::render::Image(8, 8));
        atlases.atlases.push_back(atlas);
        profile.TryUpdateWallet("coins", 7);
    }

    // The order of these members matters: the container takes the folder's path and the profile
    // takes the container. Destruction runs in reverse, so the folder goes after both.
    testing_support::TempFolder folder;
    QuillonCommon::SaveSystem::DataContainer data{folder.path()};
    BaseUserProfileModel profile{data};
    Core::Atlases::SpriteAtlasesContainer atlases;
};

TEST_F(ResourceWidgetDataProviderTest, TheIconIsTheLowerCasedNameWithIconAndTheCountIsTheWallets) {
    UI::Providers::ResourceWidgetDataProvider provider(atlases, profile);
    for (const char* name : {"coins", "Coins", "COINS"}) {
        SCOPED_TRACE(name);
        const UI::Widget::ResourceWidgetData data = provider.GetWidgetData(name);
        EXPECT_EQ(data.Icon.name, "coins_icon");
    }
    EXPECT_EQ(provider.GetWidgetData("coins").Count, 7);
    // Neither the atlas nor the wallet has gems, and the caller still gets a usable sprite and a
    // count of zero.
    const UI::Widget::ResourceWidgetData gems = provider.GetWidgetData("gems");
    EXPECT_NE(gems.Icon.name, "coins_icon");  // the blank sprite
    EXPECT_TRUE(static_cast<bool>(gems.Icon));
    EXPECT_EQ(gems.Count, 0);
}

TEST_F(ResourceWidgetDataProviderTest, WalletChangesReachTheModelWithTheCurrencyAskedFor) {
    UI::Hud::HudModel model(
        std::make_unique<UI::Providers::ResourceWidgetDataProvider>(atlases, profile));
    std::vector<int> seen;
    model.UpdateResource.Subscribe([&seen](int v) { seen.push_back(v); });
    EXPECT_EQ(model.GetWidgetData().Count, 7);
    profile.TryUpdateWallet("coins", 5);
    profile.TryUpdateWallet("gems", 2);  // any wallet change reports the coins again
    // An update adds to the balance, 7 + 5 = 12, and the gems change reports 12 again, not 2.
    EXPECT_EQ(seen, (std::vector<int>{12, 12}));
}

// A provider gone before the wallet is never called again.
TEST_F(ResourceWidgetDataProviderTest, AProviderGoneBeforeTheWalletIsNotCalled) {
    {
        UI::Providers::ResourceWidgetDataProvider provider(atlases, profile);
        provider.GetWidgetData("coins");
    }
    // The provider died at the brace above, so a handler left on the wallet would now run on a
    // destroyed object.
    EXPECT_TRUE(profile.TryUpdateWallet("coins", 1));
}

}  // namespace
