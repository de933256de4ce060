/*
 * Runs the level flow: it has the generator build the stages, listens to the static stage events,
 * and after a delay moves the stored progress on and raises its own events. The current level and
 * stage live in PlayerProgress, not here, so every step changes progress first and then shows the
 * stage that progress names. currentStages points at a list owned by the generator, or at an empty
 * one until the first level is made. The container and generator must be set before Start, or the
 * accessors throw.
 */
#include "gameplay/levels/LevelController.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"

namespace Gameplay {

void LevelController::Construct(PlayerProgressContainer& container, engine::Preferences& prefs) {
    progressContainer = &container;
    preferences = &prefs;
}

PlayerProgress& LevelController::Progress() const {
    if (!progressContainer)
        throw std::logic_error("LevelController: the progress container was not injected");
    return progressContainer->Progress();
}

Generator& LevelController::TheGenerator() const {
    Generator* g = generator.Get();
    if (!g) throw std::logic_error("LevelController: no generator is set");
    return *g;
}

int LevelController::Level() const {
    return Progress().Currentlevel();
}

int LevelController::StagesCount() const {
    return static_cast<int>(currentStages->size());
}

int LevelController::ActiveStage() const {
    return Progress().CurrentStepNumber();
}

// Worked from completed stages: with 1 of 3 done it gives 33, and with all done 100. The early
// return avoids dividing by zero.
int LevelController::ProgressPercent() const {
    const int count = StagesCount();
    if (count == 0) return 0;
    // Single precision, then to the nearest integer with halves to even (1 of 8 is 12).
    const float percent = static_cast<float>(ActiveStage()) / static_cast<float>(count) * 100.0f;
    return static_cast<int>(std::nearbyint(percent));
}

// Throws std::out_of_range both for a stage that is gone and, through at, once the last stage is
// completed and ActiveStage equals the count.
Stage& LevelController::CurrentStage() const {
    Stage* stage = currentStages->at(ActiveStage()).Get();
    if (!stage) throw std::out_of_range("LevelController::CurrentStage: the stage is gone");
    return *stage;
}

void LevelController::Awake() {
    Instance = this;
    // Lets StagesCount answer 0 before Start has built a level.
    currentStages = &noStages;
    Stage::OnStageCompletedEvent.Subscribe(this, &LevelController::OnStageCompletedHandler);
    Stage::OnStageFailedEvent.Subscribe(this, &LevelController::OnStageFailedHandler);
    SetSpheresState(Debug_DrawSpheres);
}

void LevelController::Start() {
    CreateNewLevel();
}

void LevelController::OnDestroy() {
    Stage::OnStageCompletedEvent.Unsubscribe(this, &LevelController::OnStageCompletedHandler);
    Stage::OnStageFailedEvent.Unsubscribe(this, &LevelController::OnStageFailedHandler);
}

// ClearLevel resets the step first, so EnableStage switches on the first stage. The event comes
// last, when listeners can already read the new level.
void LevelController::CreateNewLevel() {
    ClearLevel();
    currentStages = &TheGenerator().GenerateLevel(Level());
    TheGenerator().EnableStage(ActiveStage());
    onLevelCreated();
}

void LevelController::ClearLevel() {
    Progress().ResetCurrentStep();
    TheGenerator().ClearGenerator();
    // The generator's list is empty now, so a count read before the next level is generated is 0.
    currentStages = &TheGenerator().GeneratedStages();
}

void LevelController::NextLevel() {
    PlayerProgress& progress = Progress();
    progress.ClearAbsoluteLevelAddon();
    progress.SetNextLevel();
    CreateNewLevel();
}

void LevelController::Restart() {
    CreateNewLevel();
    // Counted only after the level has been rebuilt, so a rebuild that throws adds no attempt.
    Progress().IncreaseAttemptsCount();
}

// Progress is left alone, so the index still names the stage that was being played.
void LevelController::Continue() {
    TheGenerator().Reborn(ActiveStage());
}

// Runs the given member function once after delayForNexStage. The callback holds a plain this
// pointer, which is why the sequence is linked to this component.
void LevelController::AfterDelay(void (LevelController::*step)()) {
    engine::Tweens()
        .Sequence()
        .SetId(this)
        .SetLink(*this)
        .AppendInterval(delayForNexStage)
        .AppendCallback([this, step] { (this->*step)(); });
}

void LevelController::OnStageCompletedHandler(Stage& /*stage*/) {
    onStageDone();
    AfterDelay(&LevelController::StageDoneDelayEnded);
}

// The step moves on before the comparison. With 3 stages, finishing index 2 makes the step 3,
// which is not below the count, so the level completes. onStageReady follows in both cases, after
// onLevelCompleted when it was the last stage.
void LevelController::StageDoneDelayEnded() {
    PlayerProgress& progress = Progress();
    progress.IncrementCurrentStep();
    progress.IncrementAbsoluteLevelAddon();
    if (ActiveStage() < StagesCount())
        NextStage();
    else
        CompleteLevel();
    onStageReady();
}

void LevelController::NextStage() {
    TheGenerator().EnableStage(ActiveStage());
}

// Does not build the next level; that waits for a call to NextLevel.
void LevelController::CompleteLevel() {
    PlayerProgress& progress = Progress();
    progress.StoreAbsoluteLevel();
    progress.ClearAbsoluteLevelAddon();
    onLevelCompleted();
}

void LevelController::OnStageFailedHandler(Stage& /*stage*/) {
    AfterDelay(&LevelController::StageFailedDelayEnded);
}

// Only announces the failure; the failed stage stays until Continue or Restart is called.
void LevelController::StageFailedDelayEnded() {
    onStageFailed();
}

void LevelController::ClearProgress() {
    if (!preferences) throw std::logic_error("LevelController: the preferences were not injected");
    preferences->DeleteAll();
    progressContainer->ClearProgress();
}

void LevelController::ToggleAimSpheres() {
    Debug_DrawSpheres = !Debug_DrawSpheres;
    SetSpheresState(Debug_DrawSpheres);
}

// Changes the one layer bit and keeps the camera's other layers. Without a main camera nothing
// happens.
void LevelController::SetSpheresState(bool enabled) {
    engine::render::Camera* camera = engine::render::Camera::Main(engine());
    if (!camera) return;
    constexpr uint32_t bit = 1u << kAimSpheresLayer;
    camera->cullingMask = enabled ? (camera->cullingMask | bit) : (camera->cullingMask & ~bit);
}

// Stores the level as CompleteLevel does, but raises no completed event and moves on without the
// delay.
void LevelController::WinCurrentLevel() {
    PlayerProgress& progress = Progress();
    progress.StoreAbsoluteLevel();
    progress.ClearAbsoluteLevelAddon();
    NextLevel();
}

// Enters the same delayed path as a real completion, but calls this handler directly, so other
// subscribers of the stage event are not told.
void LevelController::WinCurrentStage() {
    OnStageCompletedHandler(CurrentStage());
}

void LevelController::LoseCurrentStage() {
    OnStageFailedHandler(CurrentStage());
}

}  // namespace Gameplay
