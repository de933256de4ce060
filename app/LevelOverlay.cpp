/*
 * Shows the level's label and offers a next or restart button according to the level flow's
 * events. Construct must supply the level before Start, which subscribes and draws the first text.
 * Completion and failure each reveal one button, and a click hides both before acting on the
 * level.
 */
#include "app/LevelOverlay.h"

#include <algorithm>

#include <fmt/format.h>

#include "gameplay/levels/ILevelEventable.h"

namespace app {

void LevelOverlay::Construct(Gameplay::ILevelEventable& level,
                             Gameplay::ILevelControllable& control,
                             Gameplay::PlayerProgressContainer& progress) {
    level_ = &level;
    // The same object seen as a component. It is tested before level_ is used, since the plain
    // interface pointer cannot show that the controller is gone.
    levelOwner_ = dynamic_cast<engine::Component*>(&level);
    control_ = &control;
    progress_ = &progress;
}

// Level and stage count from zero, so (2, 0, 3) reads "Level 3 - Stage 1/3". After the last stage
// the index equals the count, and min keeps (2, 3, 3) at "Stage 3/3".
std::string LevelOverlay::Text(int level, int activeStage, int stagesCount) {
    if (stagesCount <= 0) return fmt::format("Level {}", level + 1);
    return fmt::format("Level {} - Stage {}/{}", level + 1, std::min(activeStage + 1, stagesCount),
                       stagesCount);
}

void LevelOverlay::Start() {
    if (!level_) return;
    level_->OnLevelCreatedEvent().Subscribe(this, &LevelOverlay::OnChanged);
    level_->OnStageReadyEvent().Subscribe(this, &LevelOverlay::OnChanged);
    level_->OnLevelCompletedEvent().Subscribe(this, &LevelOverlay::OnLevelCompleted);
    level_->OnStageFailedEvent().Subscribe(this, &LevelOverlay::OnStageFailed);
    if (auto* b = nextLevelButton.Get()) b->onClick.Subscribe(this, &LevelOverlay::OnNextLevelClicked);
    if (auto* b = restartButton.Get()) b->onClick.Subscribe(this, &LevelOverlay::OnRestartClicked);
    // Draws the current state now, as the level may have been created before the subscriptions
    // above.
    OnChanged();
}

void LevelOverlay::OnDestroy() {
    // The level controller may have gone first; its events went with it.
    if (!level_ || !levelOwner_) return;
    level_->OnLevelCreatedEvent().Unsubscribe(this, &LevelOverlay::OnChanged);
    level_->OnStageReadyEvent().Unsubscribe(this, &LevelOverlay::OnChanged);
    level_->OnLevelCompletedEvent().Unsubscribe(this, &LevelOverlay::OnLevelCompleted);
    level_->OnStageFailedEvent().Unsubscribe(this, &LevelOverlay::OnStageFailed);
}

void LevelOverlay::OnChanged() {
    // The stage-ready event after the last stage follows the completion: keep its button.
    if (level_ && level_->StagesCount() > 0 && level_->ActiveStage() >= level_->StagesCount())
        return;
    // A new level, or the next stage, takes the buttons away.
    ShowButtons(false, false);
    Show("");
}

void LevelOverlay::OnLevelCompleted() {
    Show(" - cleared");
    ShowButtons(true, false);
}

void LevelOverlay::OnStageFailed() {
    Show(" - missed");
    ShowButtons(false, true);
}

// The reward is read and paid before NextLevel, while the controller is still on the level just
// cleared.
void LevelOverlay::OnNextLevelClicked() {
    ShowButtons(false, false);
    if (!control_ || !progress_ || !levelOwner_) return;
    // What the victory window will do: pay the level's coins, then move on.
    progress_->Progress().AddCoins(control_->Reward());
    control_->NextLevel();
}

void LevelOverlay::OnRestartClicked() {
    ShowButtons(false, false);
    if (control_ && levelOwner_) control_->Restart();
}

// With offerButtons off both stay hidden, whatever the caller asks for.
void LevelOverlay::ShowButtons(bool next, bool restart) {
    if (auto* b = nextLevelButton.Get()) b->gameObject().SetActive(next && offerButtons);
    if (auto* b = restartButton.Get()) b->gameObject().SetActive(restart && offerButtons);
}

void LevelOverlay::Show(const std::string& suffix) {
    engine::ui::Label* target = label.Get();
    if (!target || !level_ || !levelOwner_) return;
    target->text = Text(level_->Level(), level_->ActiveStage(), level_->StagesCount()) + suffix;
}

}  // namespace app
