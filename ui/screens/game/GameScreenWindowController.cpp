/*
 * Swaps the game screen for the victory or the restart window when one of its buttons is clicked.
 * Initialize subscribes the two handlers to the view's events and Dispose removes the same pair.
 */
#include "ui/screens/game/GameScreenWindowController.h"

#include "ui/screens/restart/RestartWindowController.h"
#include "ui/screens/victory/VictoryWindowController.h"

namespace UI::GameScreen {

void GameScreenWindowController::Initialize() {
    if (GameScreenWindowView* view = _gameScreenWindowView.Get()) {
        view->VictoryButtonClick.Subscribe(this, &GameScreenWindowController::OnVictoryButtonClick);
        view->LooseButtonClick.Subscribe(this, &GameScreenWindowController::OnLooseButtonClick);
    }
}

void GameScreenWindowController::Dispose() {
    // The view may already be gone by now, and then there is nothing to unsubscribe from.
    if (GameScreenWindowView* view = _gameScreenWindowView.Get()) {
        view->VictoryButtonClick.Unsubscribe(this,
                                             &GameScreenWindowController::OnVictoryButtonClick);
        view->LooseButtonClick.Unsubscribe(this, &GameScreenWindowController::OnLooseButtonClick);
    }
}

void GameScreenWindowController::OnVictoryButtonClick() {
    // Hiding comes before showing; the other way round, the hide command would run with the new
    // window already open.
    _hideWindowCommandProvider.Create()->Execute();
    _showWindowCommandProvider.Create()
        ->Execute<::Windows::VictoryWindow::VictoryWindowController>();
}

void GameScreenWindowController::OnLooseButtonClick() {
    _hideWindowCommandProvider.Create()->Execute();
    _showWindowCommandProvider.Create()
        ->Execute<::Windows::RestartWindow::RestartWindowController>();
}

}  // namespace UI::GameScreen
