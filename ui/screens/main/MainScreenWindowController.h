#pragma once
// The window up while the player plays: it keeps the stages bar on the
// level flow, cheers a cleared stage, switches vibration, and opens the
// victory window on a completed level and the restart window on a failed
// stage.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "gameplay/levels/ILevelEventable.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "ui/screens/base/BaseWindowController.h"
#include "ui/screens/main/MainScreenWindowModel.h"
#include "ui/screens/main/MainScreenWindowView.h"
#include "ui/windows/commands/ShowWindowCommandProvider.h"

namespace UI::MainScreen {

class MainScreenWindowController final : public Screens::Base::BaseWindowController,
                                         public engine::di::IInitializable,
                                         public engine::di::IDisposable {
public:
    using Inject =
        engine::di::Inject<MainScreenWindowModel&, MainScreenWindowView&,
                           Gameplay::ILevelEventable&,
                           Windows::WindowsController::Commands::ShowWindowCommandProvider&,
                           Gameplay::PlayerProgressContainer&>;

    MainScreenWindowController(
        MainScreenWindowModel& model, MainScreenWindowView& view,
        Gameplay::ILevelEventable& levelController,
        Windows::WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
        Gameplay::PlayerProgressContainer& progressContainer);

    void Initialize() override;
    void Dispose() override;

private:
    void OnLevelCreatedHandler();
    void OnLevelCompletedHandler();
    void OnStageReadyHandler();
    void OnStageDoneHandler();
    void OnStageFailedHandler();
    void VibrationButtonClick();
    MainScreenWindowView* View() const { return mainScreenWindowView.Get(); }

    MainScreenWindowModel& mainScreenWindowModel;
    engine::Ref<MainScreenWindowView> mainScreenWindowView;
    Gameplay::ILevelEventable& levelController;
    // The component behind levelController, so a level flow gone first is not touched.
    engine::Ref<engine::Component> levelOwner_;
    Windows::WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider;
    Gameplay::PlayerProgressContainer& progressContainer;
};

}  // namespace UI::MainScreen
