#pragma once
// The window over a completed level. The claim flies the level's coins to the
// HUD counter, crediting each coin's share as it arrives; three seconds of
// game time after the claim an interstitial may show, then the next level
// starts and the window closes.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "gameplay/levels/ILevelControllable.h"
#include "services/ads/AdsService.h"
#include "ui/screens/base/BaseWindowController.h"
#include "ui/screens/victory/VictoryWindowModel.h"
#include "ui/screens/victory/VictoryWindowView.h"
#include "ui/windows/commands/HideWindowCommandProvider.h"

namespace Windows::VictoryWindow {

class VictoryWindowController final : public UI::Screens::Base::BaseWindowController,
                                      public engine::di::IInitializable {
public:
    static constexpr float kClaimSeconds = 3.0f;
    static constexpr const char* kPlacement = "end_screen";

    using HideProvider = UI::Windows::WindowsController::Commands::HideWindowCommandProvider;
    using AdsService = Integration::Scripts::Ads::AdsService;
    using Inject = engine::di::Inject<VictoryWindowModel&, VictoryWindowView&, AdsService&,
                                      HideProvider&, Gameplay::ILevelControllable&>;

    VictoryWindowController(VictoryWindowModel& victoryWindowModel,
                            VictoryWindowView& victoryWindowView, AdsService& adsService,
                            HideProvider& hideWindowCommandProvider,
                            Gameplay::ILevelControllable& levelController);

    void Initialize() override;
    // The subscriptions otherwise last as long as the scene.
    void Dispose();
    void ShowWindow() override;
    void HideWindow() override;

private:
    void OnClaimButtonClick();
    engine::Task<void> ClaimSequence();
    engine::Task<void> OnRewardClaimedHandler();
    void Close();

    VictoryWindowModel& _victoryWindowModel;
    engine::Ref<VictoryWindowView> _victoryWindowView;
    AdsService& _adsService;
    HideProvider& _hideWindowCommandProvider;
    Gameplay::ILevelControllable& _levelControl;
    bool shown = false;
    bool claimed = false;
};

}  // namespace Windows::VictoryWindow
