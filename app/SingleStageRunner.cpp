/*
 * Keeps one stage in play: Spawn makes a copy, and that copy's completed or failed event schedules
 * a delayed Spawn. Construct must run before Start, which subscribes before the first Spawn.
 * OnDestroy drops the subscriptions and the pending replay.
 */
#include "app/SingleStageRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace app {

void SingleStageRunner::Construct(Gameplay::Stage::Factory& stageFactory,
                                  Gameplay::PlayerProgressContainer& progressContainer) {
    stageFactory_ = &stageFactory;
    progressContainer_ = &progressContainer;
}

void SingleStageRunner::Start() {
    if (!stageFactory_) throw std::logic_error("SingleStageRunner was not injected");
    // Loading the record sets the haptics switch from the stored setting.
    progressContainer_->Progress();
    Gameplay::Stage::OnStageCompletedEvent.Subscribe(this, &SingleStageRunner::OnStageCompleted);
    Gameplay::Stage::OnStageFailedEvent.Subscribe(this, &SingleStageRunner::OnStageFailed);
    Spawn();
}

void SingleStageRunner::OnDestroy() {
    Gameplay::Stage::OnStageCompletedEvent.Unsubscribe(this, &SingleStageRunner::OnStageCompleted);
    Gameplay::Stage::OnStageFailedEvent.Unsubscribe(this, &SingleStageRunner::OnStageFailed);
    // The delayed callback captures this, so a pending replay must not outlive the runner.
    replay_.Kill();
}

void SingleStageRunner::Spawn() {
    // On the first play stage_ is empty and nothing is destroyed.
    if (Gameplay::Stage* old = stage_.Get()) engine().scenes().Destroy(old->gameObject());
    Gameplay::Stage& stage = stageFactory_->Create(stagePath);
    // The name ties a stage to its resource path, as the level generator does.
    stage.gameObject().SetName(stagePath);
    stage_ = &stage;
    ++plays_;
    ShowName();
}

void SingleStageRunner::ShowNameOn(engine::ui::Label* label) {
    stageLabel = label;
    ShowName();
}

void SingleStageRunner::ShowName() {
    if (engine::ui::Label* label = stageLabel.Get()) {
        // Keeps what follows the last slash: "Stages/Stage_3" shows as "Stage_3", and a path
        // without a slash shows whole.
        const auto slash = stagePath.find_last_of('/');
        label->text = slash == std::string::npos ? stagePath : stagePath.substr(slash + 1);
    }
}

void SingleStageRunner::OnStageCompleted(Gameplay::Stage& stage) {
    // The events are shared by all stages, so an outcome from a stage other than the current one
    // is ignored.
    if (&stage != stage_.Get()) return;
    engine::Log::Info("{} cleared", stagePath);
    ScheduleReplay(stage);
}

void SingleStageRunner::OnStageFailed(Gameplay::Stage& stage) {
    if (&stage != stage_.Get()) return;
    engine::Log::Info("{} failed: the ball hit an obstacle", stagePath);
    ScheduleReplay(stage);
}

void SingleStageRunner::ScheduleReplay(Gameplay::Stage&) {
    // While a replay is pending, a further outcome neither restarts the pause nor queues a second
    // Spawn.
    if (replay_.IsActive()) return;
    replay_ = engine::Tweens().Delay(kReplayDelay, [this] { Spawn(); }).SetLink(*this);
}

}  // namespace app
