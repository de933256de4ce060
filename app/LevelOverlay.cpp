#include "app/LevelOverlay.h"

#include <algorithm>

#include <fmt/format.h>

#include "gameplay/levels/ILevelEventable.h"

namespace app {

void LevelOverlay::Construct(Gameplay::ILevelEventable& level) {
    level_ = &level;
}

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

void LevelOverlay::Show(const std::string& suffix) {
    engine::ui::Label* target = label.Get();
    if (!target || !level_ || !levelOwner_) return;
    // The stage-ready event after the last stage follows the completion: keep its word.
    if (suffix.empty() && level_->StagesCount() > 0 &&
        level_->ActiveStage() >= level_->StagesCount())
        return;
    target->text = Text(level_->Level(), level_->ActiveStage(), level_->StagesCount()) + suffix;
}

}  // namespace app
