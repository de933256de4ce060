#pragma once
// The wallet's "coins" kept in the player's progress record, the one store
// of coins: the HUD's counter shows it, the victory window pays into it and
// every wallet credit or spend (a quest reward, a price) changes it with the
// progress record's one flushed write, so nothing is lost or counted twice
// across a kill. Registered with the profile while the play scene lives.
//
// It also tells the coins that play added (level rewards, the coin flight)
// from those that came through the wallet, so "coins earned" counts play only.
#include "common/profile/BaseUserProfileModel.h"
#include "common/profile/ICurrencyAccount.h"
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "engine/events/Event.h"
#include "gameplay/progress/PlayerProgressContainer.h"

namespace app {

class ProgressCoinsAccount final : public QuillonCommon::UserProfile::ICurrencyAccount,
                                   public engine::di::IInitializable,
                                   public engine::di::IDisposable {
public:
    using Inject = engine::di::Inject<Gameplay::PlayerProgressContainer&,
                                      QuillonCommon::UserProfile::BaseUserProfileModel&>;
    ProgressCoinsAccount(Gameplay::PlayerProgressContainer& progressContainer,
                         QuillonCommon::UserProfile::BaseUserProfileModel& profile)
        : progressContainer_(progressContainer), profile_(profile) {}

    // Raised with the rise of the coins each time play, not the wallet, adds some.
    engine::Event<int> OnCoinsEarnedByPlay;

    int Count() const override;
    void SetCount(int count) override;
    engine::Event<>& OnCountChanged() override { return onCountChanged_; }

    void Initialize() override;
    void Dispose() override;

private:
    void OnCoinsCountChanged();

    Gameplay::PlayerProgressContainer& progressContainer_;
    QuillonCommon::UserProfile::BaseUserProfileModel& profile_;
    // The record subscribed to, kept by its container also once replaced.
    Gameplay::PlayerProgress* progress_ = nullptr;
    engine::Event<> onCountChanged_;
    int coins_ = 0;
    bool settingFromWallet_ = false;
};

}  // namespace app
