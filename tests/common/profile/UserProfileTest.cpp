/*
 * Tests the player's wallet, items and current skin through BaseUserProfileModel, which keeps no
 * counts itself but works on records held by a DataContainer. A currency normally lives in the
 * inventory record, but while an account is registered for it, reads and writes go to that
 * account. The fixture wires a container in a temporary folder to a model and counts the two
 * events, so the tests can check both the value and whether a change was announced. Changes stay
 * in memory until the container saves. The last two tests build their own container, to cover
 * missing records and the installer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/profile/BaseUserProfileModel.h"
#include "common/profile/Currencies.h"
#include "common/profile/ICurrencyAccount.h"
#include "common/profile/UserData.h"
#include "common/profile/UserInventory.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/save/DataContainer.h"
#include "common/save/SaveSystemInstaller.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "tests/support/TempFolder.h"

using QuillonCommon::SaveSystem::DataContainer;
using QuillonCommon::UserProfile::BaseUserProfileModel;
using QuillonCommon::UserProfile::Currencies;
using QuillonCommon::UserProfile::UserData;
using QuillonCommon::UserProfile::UserInventory;
using testing_support::ReadText;
using testing_support::TempFolder;
using testing_support::WriteText;

namespace {

// Members are built in the order declared: the container needs the folder's path and the model
// needs the container. They are destroyed in reverse, so each outlives what uses it.
class UserProfileTest : public testing::Test {
protected:
    UserProfileTest() {
        // The model already exists at this point but has not touched a record yet. Using it before
        // these registrations would throw, since it looks its records up in the container on use.
        container.RegisterSaveable(std::make_unique<UserInventory>())
            .RegisterSaveable(std::make_unique<UserData>());
        model.OnWalletUpdated.Subscribe([this] { ++walletEvents; });
        model.OnInventoryUpdated.Subscribe([this] { ++inventoryEvents; });
    }
    // Reads the file on disk and not the record in memory, so it shows only what has been saved.
    std::string InventoryFile() const { return ReadText(dir / "Saves/UserInventory.sav"); }

    TempFolder dir;
    DataContainer container{dir.path()};
    BaseUserProfileModel model{container};
    int walletEvents = 0;
    int inventoryEvents = 0;
};

// A store of its own for one currency, as the game's progress record is for coins.
class CountAccount final : public QuillonCommon::UserProfile::ICurrencyAccount {
public:
    explicit CountAccount(int count) : count_(count) {}
    int Count() const override { return count_; }
    void SetCount(int count) override {
        // The count is stored before the event is raised, so a subscriber that reads Count() sees
        // the new value. The event is raised even when the value is the same as before.
        count_ = count;
        changed_();
    }
    engine::Event<>& OnCountChanged() override { return changed_; }

private:
    int count_;
    engine::Event<> changed_;
};

}  // namespace

TEST_F(UserProfileTest, ACurrencyKeptByAnAccountIsServedByItUnderTheWalletsRules) {
    // The account gets the same limits as the inventory: 40 - 41 = -1 would be negative and
    // INT_MAX - 1 + 2 would pass the top of the range, so both are refused and the old count
    // stays.
    const struct {
        const char* what;
        int start;
        int amount;
        bool applied;
        int after;
    } cases[] = {
        {"a credit", 40, 25, true, 65},
        {"spending the whole balance", 40, -40, true, 0},
        {"spending more than the balance", 40, -41, false, 40},
        {"a credit past the 32-bit range", INT_MAX - 1, 2, false, INT_MAX - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CountAccount account(c.start);
        model.RegisterCurrencyAccount(Currencies::COINS, account);
        // Reset after registering, so that only the update itself is counted.
        walletEvents = 0;
        EXPECT_EQ(model.TryUpdateWallet(Currencies::COINS, c.amount), c.applied);
        EXPECT_EQ(account.Count(), c.after);
        EXPECT_EQ(model.GetCurrencyCount(Currencies::COINS), c.after);
        EXPECT_EQ(walletEvents, c.applied ? 1 : 0);
        // The account is local to this pass, so it must be unregistered before it is destroyed.
        // Otherwise the model would be left with a dangling account, and the next pass's
        // registration would throw.
        model.UnregisterCurrencyAccount(Currencies::COINS, account);
    }
    // Not one of them reached the inventory, the refused spend included.
    container.Save();
    // Not even a zero entry may appear, whereas a refused spend from the inventory itself does
    // leave one.
    EXPECT_EQ(InventoryFile().find("coins"), std::string::npos) << InventoryFile();
}

TEST_F(UserProfileTest, AnAccountsOwnChangesRaiseTheWalletsEventUntilItIsUnregistered) {
    CountAccount account(10);
    model.RegisterCurrencyAccount(Currencies::COINS, account);
    account.SetCount(35);  // coins earned outside the wallet
    EXPECT_EQ(walletEvents, 1);
    EXPECT_EQ(model.GetCurrencyCount(Currencies::COINS), 35);
    EXPECT_TRUE(model.HasItem(Currencies::COINS));

    // The reset goes to the account as well: its count becomes 0 and the wallet event is raised
    // once more, 1 + 1 = 2.
    model.ResetWallet(Currencies::COINS);
    EXPECT_EQ(account.Count(), 0);
    EXPECT_EQ(walletEvents, 2);
    // AddItem is routed to the account too, 0 + 7 = 7, yet it still raises the inventory's event.
    model.AddItem(Currencies::COINS, 7);
    EXPECT_EQ(account.Count(), 7);
    EXPECT_EQ(inventoryEvents, 1);

    // Keys stay in the inventory.
    EXPECT_TRUE(model.TryUpdateWallet(Currencies::KEYS, 2));
    EXPECT_EQ(container.GetData<UserInventory>().GetItemCount(Currencies::KEYS), 2);
    EXPECT_FALSE(container.GetData<UserInventory>().HasItem(Currencies::COINS));

    // Nothing is copied back on unregistering: the inventory never had a coins entry, so the count
    // drops to 0. The 5 coins that follow go into the inventory and leave the account at 50.
    model.UnregisterCurrencyAccount(Currencies::COINS, account);
    walletEvents = 0;
    account.SetCount(50);
    EXPECT_EQ(walletEvents, 0);
    EXPECT_EQ(model.GetCurrencyCount(Currencies::COINS), 0);
    EXPECT_TRUE(model.TryUpdateWallet(Currencies::COINS, 5));
    EXPECT_EQ(account.Count(), 50);
    EXPECT_EQ(container.GetData<UserInventory>().GetItemCount(Currencies::COINS), 5);
}

TEST_F(UserProfileTest, OnlyOneAccountKeepsACurrencyAndOnlyItCanHandItBack) {
    CountAccount first(1), second(2);
    model.RegisterCurrencyAccount(Currencies::COINS, first);
    // The refused registration leaves the first account in place. Unregistering the second, which
    // does not hold the currency, has no effect either, so the count read below is still 1.
    EXPECT_THROW(model.RegisterCurrencyAccount(Currencies::COINS, second), std::logic_error);
    model.UnregisterCurrencyAccount(Currencies::COINS, second);
    EXPECT_EQ(model.GetCurrencyCount(Currencies::COINS), 1);
    model.UnregisterCurrencyAccount(Currencies::COINS, first);
    model.RegisterCurrencyAccount(Currencies::COINS, second);
    EXPECT_EQ(model.GetCurrencyCount(Currencies::COINS), 2);
    // Both accounts are locals and die before the fixture's model, so none may still be registered
    // when the test ends.
    model.UnregisterCurrencyAccount(Currencies::COINS, second);
}

TEST_F(UserProfileTest, AFreshInstallOwnsNothingAndWearsTheDefaultSkin) {
    EXPECT_EQ(model.GetCurrencyCount(Currencies::COINS), 0);
    EXPECT_FALSE(model.HasItem(Currencies::COINS));
    EXPECT_EQ(model.CurrentItemId(), "default_skin");
    // Reading counts, ownership and the skin must not raise either event.
    EXPECT_EQ(walletEvents + inventoryEvents, 0);
}

TEST_F(UserProfileTest, AWalletUpdateThatWouldLeaveTheRangeIsRefusedWithoutAnEvent) {
    struct Case {
        std::optional<int> balance;
        int amount;
        bool applied;
        int after;
    };
    // A nullopt balance means no entry at all, which differs from an entry of 0. An amount of 0
    // counts as applied and raises the event. 5 + INT_MIN is far below zero and is refused like
    // any other overdraft.
    const Case cases[] = {
        {std::nullopt, -1, false, 0},  // the zero entry made on the way stays
        {10, -10, true, 0},            // spending the whole balance
        {10, -11, false, 10},
        {std::nullopt, 25, true, 25},
        {INT_MAX - 1, 1, true, INT_MAX},
        {INT_MAX, 1, false, INT_MAX},  // would wrap to a negative balance
        {5, INT_MIN, false, 5},
        {0, 0, true, 0},
    };
    for (const Case& c : cases) {
        // The -1 only labels a missing balance in the failure message.
        SCOPED_TRACE(testing::Message() << c.balance.value_or(-1) << " + " << c.amount);
        // The cases share one container, so the inventory is emptied first. Otherwise the 10 left
        // by the third case would turn the fourth case's 25 into 35.
        container.GetData<UserInventory>().InitDefaultData();
        // The balance is put straight into the record and not through the model, so it raises no
        // event. The inventory counter can therefore stay at 0 through the whole test.
        if (c.balance) container.GetData<UserInventory>().AddItem(Currencies::KEYS, *c.balance);
        walletEvents = 0;
        EXPECT_EQ(model.TryUpdateWallet(Currencies::KEYS, c.amount), c.applied);
        EXPECT_EQ(model.GetCurrencyCount(Currencies::KEYS), c.after);
        EXPECT_TRUE(model.HasItem(Currencies::KEYS));
        EXPECT_EQ(walletEvents, c.applied ? 1 : 0);
        EXPECT_EQ(inventoryEvents, 0);
    }
}

TEST_F(UserProfileTest, AddingItemsHasNoLowerBoundAndStopsAtTheEndsOfTheRange) {
    struct Case {
        int start, count, after;
    };
    // Unlike a wallet update, adding items is never refused: the sum may be negative and is
    // clamped at either end, so INT_MAX + 1 stays INT_MAX. INT_MIN + INT_MAX = -1 lies in range
    // and comes out exactly.
    const Case cases[] = {
        {0, -5, -5},
        {3, 4, 7},
        {INT_MAX, 1, INT_MAX},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN, INT_MAX, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.count);
        container.GetData<UserInventory>().InitDefaultData();
        if (c.start) container.GetData<UserInventory>().AddItem("skin_red", c.start);
        inventoryEvents = 0;
        model.AddItem("skin_red", c.count);
        EXPECT_EQ(model.GetCurrencyCount("skin_red"), c.after);
        // The event is raised once even where clamping left the count unchanged.
        EXPECT_EQ(inventoryEvents, 1);
        EXPECT_EQ(walletEvents, 0);
    }
}

TEST_F(UserProfileTest, AnItemWithACountOfZeroIsOwned) {
    // Ownership depends on the entry being there, not on its count.
    model.AddItem("skin_red", 0);
    EXPECT_TRUE(model.HasItem("skin_red"));
    EXPECT_FALSE(model.HasItem("skin_blue"));
}

TEST_F(UserProfileTest, ResetWalletRaisesItsEventEvenWhenTheCountWasZero) {
    model.ResetWallet(Currencies::KEYS);
    EXPECT_EQ(walletEvents, 1);
    EXPECT_TRUE(model.HasItem(Currencies::KEYS));
    ASSERT_TRUE(model.TryUpdateWallet(Currencies::KEYS, 4));
    model.ResetWallet(Currencies::KEYS);
    EXPECT_EQ(model.GetCurrencyCount(Currencies::KEYS), 0);
    // Three events in all: the first reset, the update by 4 and the second reset.
    EXPECT_EQ(walletEvents, 3);
}

TEST_F(UserProfileTest, ChangesReachTheFilesOnlyWhenTheContainerSaves) {
    // The texts before any change are the baseline; the files must still equal them after the
    // model has been changed.
    const std::string freshInventory = InventoryFile();
    const std::string freshData = ReadText(dir / "Saves/UserData.sav");
    ASSERT_TRUE(model.TryUpdateWallet(Currencies::COINS, 25));
    model.SetCurrentItemId("skin_red");
    EXPECT_EQ(model.CurrentItemId(), "skin_red");
    EXPECT_EQ(InventoryFile(), freshInventory);
    EXPECT_EQ(ReadText(dir / "Saves/UserData.sav"), freshData);
    EXPECT_EQ(walletEvents, 1);

    ASSERT_TRUE(container.Save());
    // The pattern also fixes the layout: coins is the last entry, indented by four spaces, with
    // the closing brace on the next line.
    EXPECT_NE(InventoryFile().find("\n    \"coins\": 25\n  }\n"), std::string::npos)
        << InventoryFile();
    EXPECT_NE(ReadText(dir / "Saves/UserData.sav").find("\"SkinId\": \"skin_red\""),
              std::string::npos);
}

TEST_F(UserProfileTest, TheModelAlwaysUsesTheRecordTheContainerHoldsNow) {
    ASSERT_TRUE(model.TryUpdateWallet(Currencies::COINS, 5));
    ASSERT_TRUE(container.Save());
    ASSERT_TRUE(model.TryUpdateWallet(Currencies::COINS, 100));
    // Loading drops the unsaved 100 and brings back the saved 5. A model that held on to the
    // earlier record could still answer 105.
    container.LoadAll();
    EXPECT_EQ(model.GetCurrencyCount(Currencies::COINS), 5);
}

TEST(UserProfileModelTest, UsingItBeforeItsRecordsAreRegisteredFailsInTheContainer) {
    TempFolder dir;
    DataContainer container(dir.path());
    BaseUserProfileModel model(container);
    try {
        // Constructing the model without records is fine; the first lookup is what throws, and the
        // message names the record type that is absent.
        model.GetCurrencyCount(Currencies::COINS);
        FAIL() << "no record, yet a count";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "not found QuillonCommon.UserProfile.UserInventory in container");
    }
}

TEST(UserProfileInstallerTest, BindsOneModelAndRegistersTheInventoryBeforeTheUserRecord) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "Saves");
    // Both files are damaged on purpose, so that loading each one leaves a line in the log. The
    // order of those lines then reveals the order of registration.
    WriteText(dir / "Saves/UserData.sav", "damaged");
    WriteText(dir / "Saves/UserInventory.sav", "damaged");
    // Has to exist before the installers run and the container is built, or the load messages
    // would be missed.
    engine::LogCapture log;
    engine::di::Container c;
    c.Install<QuillonCommon::SaveSystem::SaveSystemInstaller>(dir.path());
    c.Install<QuillonCommon::UserProfile::UserProfileInstaller>();
    c.Build();

    auto& model = c.Resolve<BaseUserProfileModel>();
    EXPECT_EQ(&model, &c.Resolve<BaseUserProfileModel>());
    // A damaged file does not block its record: the inventory starts empty, so adding 3 gives
    // exactly 3.
    EXPECT_TRUE(model.TryUpdateWallet(Currencies::COINS, 3));
    EXPECT_EQ(c.Resolve<DataContainer>().GetData<UserInventory>().GetItemCount("coins"), 3);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().front().second.find("UserInventory.sav"), std::string::npos)
        << log.Lines().front().second;
    EXPECT_TRUE(log.Contains("UserData.sav is unreadable"));
}
