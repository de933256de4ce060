/*
 * Checks that the game's progress and the profile's wallet show one coin balance, with the account
 * joining them. Changes are made from either side and read back from the other, and gains added
 * straight to the progress are the ones reported as earned. A forked child that kills itself shows
 * that a wallet credit is already stored when the call returns. The last test takes the same
 * objects from a project container and follows a credit to the counter on screen.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/ProgressCoinsAccount.h"
#include "common/profile/BaseUserProfileModel.h"
#include "common/profile/Currencies.h"
#include "common/profile/UserData.h"
#include "common/profile/UserInventory.h"
#include "common/save/DataContainer.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/di/DiSystem.h"
#include "engine/di/Installer.h"
#include "engine/platform/Preferences.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "tests/app/UiSceneFixture.h"
#include "tests/support/TempFolder.h"
#include "ui/screens/game/HudView.h"
#include "ui/screens/game/ResourceWidgetView.h"

namespace {

using QuillonCommon::SaveSystem::DataContainer;
using QuillonCommon::UserProfile::BaseUserProfileModel;
using QuillonCommon::UserProfile::Currencies;
using QuillonCommon::UserProfile::UserInventory;
using testing_support::TempFolder;

// The game's coins and the wallet over one data folder, as a run has them.
struct CoinStores {
    // Both stores use the same folder, so a second CoinStores on it reads what the first left. The
    // saveables are registered before the account is initialized.
    explicit CoinStores(const TempFolder& folder) : prefs(folder.path()), saves(folder.path()) {
        saves.RegisterSaveable(std::make_unique<UserInventory>())
            .RegisterSaveable(std::make_unique<QuillonCommon::UserProfile::UserData>());
        account.Initialize();
    }
    // Runs before any member is destroyed, so the account lets go while the progress and the
    // profile are still alive.
    ~CoinStores() { account.Dispose(); }

    // The declaration order matters: each member is built from ones above it, and destruction goes
    // the other way.
    engine::Preferences prefs;
    Gameplay::PlayerProgressContainer progress{prefs};
    DataContainer saves;
    BaseUserProfileModel profile{saves};
    app::ProgressCoinsAccount account{progress, profile};
};

TEST(ProgressCoinsAccountTest, WalletCoinsAreTheProgressCoinsAndOnlyPlayCountsAsEarned) {
    const TempFolder folder;
    CoinStores stores(folder);
    std::vector<int> earned;
    stores.account.OnCoinsEarnedByPlay.Subscribe([&](int coins) { earned.push_back(coins); });
    int walletEvents = 0;
    stores.profile.OnWalletUpdated.Subscribe([&] { ++walletEvents; });

    stores.progress.Progress().AddCoins(25);  // a level's reward, paid by play
    EXPECT_EQ(stores.profile.GetCurrencyCount(Currencies::COINS), 25);
    // A change made on the progress side has to raise the wallet's event as well, once per change.
    EXPECT_EQ(walletEvents, 1);

    EXPECT_TRUE(stores.profile.TryUpdateWallet(Currencies::COINS, 50));  // a quest reward
    EXPECT_EQ(stores.progress.Progress().Coins(), 75);
    EXPECT_EQ(walletEvents, 2);
    // 75 - 76 would leave -1, so the update is refused whole: the balance stays at 75 and no event
    // is raised.
    EXPECT_FALSE(stores.profile.TryUpdateWallet(Currencies::COINS, -76));  // a price too high
    EXPECT_EQ(stores.progress.Progress().Coins(), 75);
    EXPECT_EQ(walletEvents, 2);
    EXPECT_TRUE(stores.profile.TryUpdateWallet(Currencies::COINS, -30));
    EXPECT_EQ(stores.progress.Progress().Coins(), 45);
    stores.progress.Progress().AddCoins(-5);  // play that takes coins earns none
    // The balance went 25, 75, 45, 40, yet the list holds just the first step: wallet credits,
    // wallet prices and negative play are all left out.
    EXPECT_EQ(earned, std::vector<int>{25});

    EXPECT_TRUE(stores.saves.Save());
    // Coins must not be written as an inventory item too, or the balance would have two records
    // that could disagree.
    EXPECT_FALSE(stores.saves.GetData<UserInventory>().HasItem(Currencies::COINS));
}

TEST(ProgressCoinsAccountTest, ACreditKeepsOnceAcrossAKillRightAfterIt) {
    const TempFolder folder;
    {
        // The block destroys these stores before the fork, so the child opens the folder afresh
        // and starts from 10.
        CoinStores before(folder);
        before.progress.Progress().SetCoins(10);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never leaves this branch, as either signal ends it without running destructors.
    // SIGKILL stands for an accepted credit and SIGTERM for a refused one, which is how the parent
    // tells them apart.
    if (child == 0) {
        CoinStores stores(folder);
        const bool credited = stores.profile.TryUpdateWallet(Currencies::COINS, 40);
        // No save, no tear-down: the process is gone the moment the credit returns.
        ::kill(::getpid(), credited ? SIGKILL : SIGTERM);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL) << "the credit was refused";

    CoinStores after(folder);
    // 10 + 40 = 50. A lost credit would read 10, and one applied twice would read 90.
    EXPECT_EQ(after.progress.Progress().Coins(), 50);
    EXPECT_EQ(after.profile.GetCurrencyCount(Currencies::COINS), 50);
    EXPECT_FALSE(after.saves.GetData<UserInventory>().HasItem(Currencies::COINS));
}

class AccountInstaller final : public engine::di::Installer {
public:
    // NonLazy matters because the test never asks for the account itself; it has to exist once the
    // container is built for the wallet and the progress to be joined.
    void InstallBindings(engine::di::Container& container) override {
        container.BindInterfacesAndSelfTo<app::ProgressCoinsAccount>().AsSingle().NonLazy();
    }
};

TEST(ProgressCoinsAccountTest, AWalletCreditBumpsTheHudsCoinCounter) {
    engine::Engine engine;
    engine.Get<engine::di::DiSystem>().AddProjectInstaller<AccountInstaller>();
    apptest::RegisterUiScene(engine, [](engine::Scene&) {});
    engine.scenes().LoadScene(app::UiScene::kName);
    engine.Step(1.0f / 60.0f);
    auto* hud = engine.scenes().FindObjectOfType<UI::Hud::HudView>();
    ASSERT_NE(hud, nullptr);
    const auto& widget = *hud->resourceWidgetView.Get();
    EXPECT_EQ(widget.label.Get()->text, "0");

    auto& project = engine.Get<engine::di::DiSystem>().Project();
    EXPECT_TRUE(project.Resolve<BaseUserProfileModel>().TryUpdateWallet(Currencies::COINS, 30));
    EXPECT_EQ(project.Resolve<Gameplay::PlayerProgressContainer>().Progress().Coins(), 30);
    // Read before any further step, so the label has to change during the credit call itself.
    EXPECT_EQ(widget.label.Get()->text, "30");
    float highest = 0.0f;
    // Thirty steps make half a second. The peak is kept because a look at the last frame alone
    // could miss a bump that has already settled.
    for (int i = 0; i < 30; ++i) {
        engine.Step(1.0f / 60.0f);
        highest = std::max(highest, widget.bouncer.Get()->transform().LocalScale().x);
    }
    EXPECT_GT(highest, 1.1f) << "the counter bumps";
    engine.Shutdown();
}

}  // namespace
