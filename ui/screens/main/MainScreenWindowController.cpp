/*
 * Connects the level flow to the main screen's view and to the windows that follow a level.
 * Initialize subscribes to the level events and the view's vibration click, then brings the view
 * up to date by hand. After that the handlers do the work: some read the current level state and
 * pass it to the view, others open a window through a freshly created command. Dispose undoes the
 * subscriptions, allowing for a view or level controller that has been destroyed before it.
 */
#include "ui/screens/main/MainScreenWindowController.h"

#include "ui/screens/restart/RestartWindowController.h"
#include "ui/screens/victory/VictoryWindowController.h"

namespace UI::MainScreen {

// Stores references only; nothing is subscribed until Initialize. The cast finds the component
// behind the interface so that its lifetime can be watched. A level controller that is not a
// Component leaves levelOwner_ empty, and Dispose then does not touch its events.
MainScreenWindowController::MainScreenWindowController(
    MainScreenWindowModel& model, MainScreenWindowView& view,
    Gameplay::ILevelEventable& levelController,
    Windows::WindowsController::Commands::ShowWindowCommandProvider& showWindowCommandProvider,
    Gameplay::PlayerProgressContainer& progressContainer)
    : BaseWindowController(view),
      mainScreenWindowModel(model),
      mainScreenWindowView(view),
      levelController(levelController),
      levelOwner_(dynamic_cast<engine::Component*>(&levelController)),
      showWindowCommandProvider(showWindowCommandProvider),
      progressContainer(progressContainer) {}

void MainScreenWindowController::Initialize() {
    if (MainScreenWindowView* view = View())
        view->OnVibrationClickedEvent.Subscribe(this,
                                                &MainScreenWindowController::VibrationButtonClick);
    levelController.OnLevelCreatedEvent().Subscribe(
        this, &MainScreenWindowController::OnLevelCreatedHandler);
    levelController.OnLevelCompletedEvent().Subscribe(
        this, &MainScreenWindowController::OnLevelCompletedHandler);
    levelController.OnStageReadyEvent().Subscribe(this,
                                                  &MainScreenWindowController::OnStageReadyHandler);
    levelController.OnStageDoneEvent().Subscribe(this,
                                                 &MainScreenWindowController::OnStageDoneHandler);
    levelController.OnStageFailedEvent().Subscribe(
        this, &MainScreenWindowController::OnStageFailedHandler);
    // A level created before the subscriptions above raised its event unheard, so the handler is
    // called once directly to fill the stages bar.
    OnLevelCreatedHandler();
    if (MainScreenWindowView* view = View())
        view->SetVibartionButtonState(mainScreenWindowModel.IsVibroDisabled());
}

// Mirrors Initialize: each handler subscribed there is removed here, so no event calls into a
// controller that is gone. A new subscription needs its matching line in both methods.
void MainScreenWindowController::Dispose() {
    if (MainScreenWindowView* view = View())
        view->OnVibrationClickedEvent.Unsubscribe(
            this, &MainScreenWindowController::VibrationButtonClick);
    // The level controller may have gone first; its events went with it.
    if (!levelOwner_) return;
    levelController.OnLevelCreatedEvent().Unsubscribe(
        this, &MainScreenWindowController::OnLevelCreatedHandler);
    levelController.OnLevelCompletedEvent().Unsubscribe(
        this, &MainScreenWindowController::OnLevelCompletedHandler);
    levelController.OnStageReadyEvent().Unsubscribe(
        this, &MainScreenWindowController::OnStageReadyHandler);
    levelController.OnStageDoneEvent().Unsubscribe(this,
                                                   &MainScreenWindowController::OnStageDoneHandler);
    levelController.OnStageFailedEvent().Unsubscribe(
        this, &MainScreenWindowController::OnStageFailedHandler);
}

// The stored level counts from zero and the player sees it from one, so a stored 0 is shown as
// level 1. Stage count and active stage are passed on unchanged.
void MainScreenWindowController::OnLevelCreatedHandler() {
    if (MainScreenWindowView* view = View())
        view->SetProgress(progressContainer.Progress().Currentlevel() + 1,
                          levelController.StagesCount(), levelController.ActiveStage());
}

// Sends just the active stage, as level number and stage count were set when the level was
// created.
void MainScreenWindowController::OnStageReadyHandler() {
    if (MainScreenWindowView* view = View()) view->UpdateStages(levelController.ActiveStage());
}

void MainScreenWindowController::OnStageDoneHandler() {
    if (MainScreenWindowView* view = View()) view->ShowAnnouncer();
}

// Needs nothing from the view, so the victory window opens even if the view is already gone.
void MainScreenWindowController::OnLevelCompletedHandler() {
    showWindowCommandProvider.Create()
        ->Execute<::Windows::VictoryWindow::VictoryWindowController>();
}

void MainScreenWindowController::OnStageFailedHandler() {
    showWindowCommandProvider.Create()
        ->Execute<::Windows::RestartWindow::RestartWindowController>();
}

// The model flips the setting first and returns the new state, so the icons show what was stored
// rather than a guess. If the view is gone, the setting is left as it was.
void MainScreenWindowController::VibrationButtonClick() {
    if (MainScreenWindowView* view = View())
        view->SetVibartionButtonState(mainScreenWindowModel.ChangeVibrationState());
}

}  // namespace UI::MainScreen
