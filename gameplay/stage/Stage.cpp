/*
 * Wires the cups once on waking and the launcher on each enable, then turns an outcome into a
 * process-wide event. Both handlers drop both subscriptions before reporting, so a cup that
 * finishes leaving after a failure does not complete the stage.
 */
#include "gameplay/stage/Stage.h"

namespace Gameplay {

void Stage::Awake() {
    ConfigureCups();
}

void Stage::OnEnable() {
    ConfigureBalls();
}

void Stage::OnDisable() {
    DisableBalls();
}

void Stage::OnDestroy() {
    if (cupController) cupController->Dispose();
    cupController.reset();
}

void Stage::ConfigureCups() {
    cupController = std::make_unique<CupController>(stageCups);
    cupController->Subscribe(this, &Stage::OnOutOfCupsHandler);
}

void Stage::ConfigureBalls() {
    BallController* launcher = ballController.Get();
    // A stage without a launcher still counts its cups, but nothing can report it as failed.
    if (!launcher) return;
    launcher->LoadBalls();
    launcher->Subscribe(this, &Stage::OnBallHitObstacleHandler);
}

void Stage::DisableBalls() {
    if (BallController* launcher = ballController.Get()) launcher->UnloadBalls();
}

void Stage::StopListening() {
    if (cupController) cupController->Unsubscribe(this, &Stage::OnOutOfCupsHandler);
    if (BallController* launcher = ballController.Get())
        launcher->Unsubscribe(this, &Stage::OnBallHitObstacleHandler);
}

void Stage::OnOutOfCupsHandler() {
    StopListening();
    // Raised last, so no member is touched after a listener may have torn the stage down.
    OnStageCompletedEvent(*this);
}

void Stage::OnBallHitObstacleHandler() {
    StopListening();
    OnStageFailedEvent(*this);
}

}  // namespace Gameplay
