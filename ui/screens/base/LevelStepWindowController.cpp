/*
 * Ties one button and two level events to a window's closing. A click closes the window and then
 * runs the subclass's Step; a level or stage event closes it without Step. Both paths act only
 * while shown_ is set, which ShowWindow and HideWindow maintain.
 */
#include "ui/screens/base/LevelStepWindowController.h"

namespace UI::Screens::Base {

LevelStepWindowController::LevelStepWindowController(
    BaseWindowView& view, engine::Ref<engine::ui::Button> button,
    Gameplay::ILevelEventable& levelEvents,
    Windows::WindowsController::Commands::HideWindowCommandProvider& hide)
    : BaseWindowController(view),
      button_(button),
      levelEvents_(levelEvents),
      levelOwner_(dynamic_cast<engine::Component*>(&levelEvents)),
      hide_(hide) {}

void LevelStepWindowController::Initialize() {
    if (engine::ui::Button* b = button_.Get())
        b->onClick.Subscribe(this, &LevelStepWindowController::OnButtonClicked);
    levelEvents_.OnLevelCreatedEvent().Subscribe(this, &LevelStepWindowController::OnFlowMovedOn);
    levelEvents_.OnStageReadyEvent().Subscribe(this, &LevelStepWindowController::OnFlowMovedOn);
}

void LevelStepWindowController::Dispose() {
    if (engine::ui::Button* b = button_.Get())
        b->onClick.Unsubscribe(this, &LevelStepWindowController::OnButtonClicked);
    // levelEvents_ is a bare reference, so this handle tells whether the object behind it still
    // exists before it is touched.
    if (!levelOwner_) return;
    levelEvents_.OnLevelCreatedEvent().Unsubscribe(this, &LevelStepWindowController::OnFlowMovedOn);
    levelEvents_.OnStageReadyEvent().Unsubscribe(this, &LevelStepWindowController::OnFlowMovedOn);
}

void LevelStepWindowController::ShowWindow() {
    shown_ = true;
    BaseWindowController::ShowWindow();
}

void LevelStepWindowController::HideWindow() {
    shown_ = false;
    BaseWindowController::HideWindow();
}

void LevelStepWindowController::OnButtonClicked() {
    // Ignores a click that arrives when the window is already hidden, so Step does not run again.
    if (!shown_) return;
    Close();
    Step();
}

// With 3 stages, an event at stage 2 closes a shown window, while one at stage 3 leaves it up.
void LevelStepWindowController::OnFlowMovedOn() {
    // The stage-ready event after the last stage comes with the completion itself.
    if (levelEvents_.StagesCount() > 0 && levelEvents_.ActiveStage() >= levelEvents_.StagesCount())
        return;
    if (shown_) Close();
}

void LevelStepWindowController::Close() {
    hide_.Create()->Execute();
}

}  // namespace UI::Screens::Base
