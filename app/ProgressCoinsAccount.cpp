/*
 * Lets the wallet read and write the coins of the progress record, and tells play's changes from
 * the wallet's. Both kinds come back through OnCoinsCountChanged, where the flag set by SetCount
 * marks the wallet's own.
 */
#include "app/ProgressCoinsAccount.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "common/profile/BaseUserProfileModel.h"
#include "common/profile/Currencies.h"
#include "gameplay/progress/PlayerProgressContainer.h"

namespace app {

using QuillonCommon::UserProfile::Currencies;

int ProgressCoinsAccount::Count() const {
    return progressContainer_.Progress().Coins();
}

void ProgressCoinsAccount::SetCount(int count) {
    // The flag covers only a change event raised inside SetCoins; one raised later would count as
    // play.
    settingFromWallet_ = true;
    progressContainer_.Progress().SetCoins(count);
    settingFromWallet_ = false;
}

void ProgressCoinsAccount::Initialize() {
    progress_ = &progressContainer_.Progress();
    // Read before any change arrives, so coins already saved are not reported as earned.
    coins_ = progress_->Coins();
    progress_->OnCoinsCountChangedEvent.Subscribe(this, &ProgressCoinsAccount::OnCoinsCountChanged);
    profile_.RegisterCurrencyAccount(Currencies::COINS, *this);
}

void ProgressCoinsAccount::Dispose() {
    profile_.UnregisterCurrencyAccount(Currencies::COINS, *this);
    if (progress_)
        progress_->OnCoinsCountChangedEvent.Unsubscribe(this,
                                                        &ProgressCoinsAccount::OnCoinsCountChanged);
}

void ProgressCoinsAccount::OnCoinsCountChanged() {
    const int coins = progress_->Coins();
    // Widened to 64 bits so the subtraction cannot overflow. A rise from 100 to 130 gives 30; a
    // fall gives a negative number and is not reported as earned.
    const int64_t earned = int64_t{coins} - coins_;
    coins_ = coins;
    if (!settingFromWallet_ && earned > 0)
        OnCoinsEarnedByPlay(static_cast<int>(std::min<int64_t>(earned, INT_MAX)));
    onCountChanged_();
}

}  // namespace app
