#pragma once
// The window over a failed stage. It shows how far the level got and, while
// a rewarded video is available, offers for a few seconds to continue the
// stage for watching it; restarting the level (after an interstitial when
// one is ready) is always offered. Each flow closes the window when its ad
// is over, whatever the ad did.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "gameplay/levels/ILevelControllable.h"
#include "services/ads/AdsAvailableService.h"
#include "services/ads/AdsService.h"
#include "ui/screens/base/BaseWindowController.h"
#include "ui/screens/restart/RestartWindowModel.h"
#include "ui/screens/restart/RestartWindowView.h"
#include "ui/windows/commands/HideWindowCommandProvider.h"
#include "ui/windows/commands/ShowWindowCommandProvider.h"

namespace engine {
template <class T>
class Task;
}

namespace Windows::RestartWindow {

class RestartWindowController final : public UI::Screens::Base::BaseWindowController,
                                      public engine::di::IInitializable,
                                      public engine::di::IDisposable {
public:
    static constexpr const char* kInterstitialPlacement = "restart_screen";

    using HideProvider = UI::Windows::WindowsController::Commands::HideWindowCommandProvider;
    using ShowProvider = UI::Windows::WindowsController::Commands::ShowWindowCommandProvider;
    using AdsService = Integration::Scripts::Ads::AdsService;
    using AdsAvailableService = Integration::Scripts::Ads::AdsAvailableService;
    using Inject = engine::di::Inject<RestartWindowView&, RestartWindowModel&, AdsService&,
                                      Gameplay::ILevelControllable&, HideProvider&, ShowProvider&,
                                      AdsAvailableService&, ShowProvider&>;

    RestartWindowController(RestartWindowView& restartWindowView,
                            RestartWindowModel& restartWindowModel, AdsService& adsService,
                            Gameplay::ILevelControllable& levelControllable,
                            HideProvider& hideWindowCommandProvider,
                            ShowProvider& showModalWindowCommandProvider,
                            AdsAvailableService& adsAvailableService,
                            ShowProvider& showWindowCommandProvider);

    void Initialize() override;
    void Dispose() override;
    void ShowWindow() override;
    void CheckAds();

    // Whether a continue or restart flow is under way (awaiting its ad).
    bool FlowRunning() const { return flowRunning_; }

private:
    void OnRestartButtonListener();
    void OnContinueButtonListener();
    engine::Task<void> RestartFlow();
    engine::Task<void> ContinueFlow();
    void Close();
    RestartWindowView* View() const { return restartWindowView.Get(); }

    engine::Ref<RestartWindowView> restartWindowView;
    [[maybe_unused]] RestartWindowModel& restartWindowModel;
    AdsService& adsService;
    Gameplay::ILevelControllable& levelControllable;
    HideProvider& hideWindowCommandProvider;
    [[maybe_unused]] ShowProvider& showModalWindowCommandProvider;
    AdsAvailableService& adsAvailableService;
    [[maybe_unused]] ShowProvider& showWindowCommandProvider;
    bool flowRunning_ = false;
};

}  // namespace Windows::RestartWindow
