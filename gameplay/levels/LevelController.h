#pragma once
// Runs the levels: asks the generator for the current level's stages, shows
// them one at a time, hears the process-wide stage outcomes, moves on after a
// short pause, completes the level after its last stage and reports each step
// through five events. Screens reach it only through its three interfaces.
// The player's level and stage live in the progress record it advances.
#include <vector>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/Injectable.h"
#include "engine/events/Event.h"
#include "engine/platform/Preferences.h"
#include "gameplay/levels/Generator.h"
#include "gameplay/levels/ILevelControllable.h"
#include "gameplay/levels/ILevelEventable.h"
#include "gameplay/progress/PlayerProgressContainer.h"

namespace Gameplay {

class LevelController final : public engine::Component,
                              public engine::di::Injectable<LevelController>,
                              public ILevelControllable,
                              public ILevelEventable {
public:
    using Interfaces =
        engine::di::Interfaces<ILevelInformator, ILevelControllable, ILevelEventable>;

    static constexpr int kReward = 25;
    // Render layer of the aim spheres, drawn while the main camera sees it.
    static constexpr int kAimSpheresLayer = 1;

    engine::Ref<Generator> generator;
    float delayForNexStage = 0.6f;
    bool Debug_DrawSpheres = false;

    static void Fields(engine::FieldSet<LevelController>& f) {
        f.Add("generator", &LevelController::generator)
            .Add("delayForNexStage", &LevelController::delayForNexStage, engine::kNonNegative)
            .Add("Debug_DrawSpheres", &LevelController::Debug_DrawSpheres);
    }

    // The controller made last, for the debug options; empty once it is destroyed.
    static inline engine::Ref<LevelController> Instance;

    // The store is what the debug reset empties; the record itself is read
    // only through the progress container.
    void Construct(PlayerProgressContainer& progressContainer, engine::Preferences& preferences);

    int Level() const override;
    int StagesCount() const override;
    int ActiveStage() const override;
    int Reward() const override { return kReward; }
    int ProgressPercent() const override;

    void NextLevel() override;
    void Continue() override;
    void Restart() override;

    engine::Event<>& OnLevelCreatedEvent() override { return onLevelCreated; }
    engine::Event<>& OnLevelCompletedEvent() override { return onLevelCompleted; }
    engine::Event<>& OnStageDoneEvent() override { return onStageDone; }
    engine::Event<>& OnStageReadyEvent() override { return onStageReady; }
    engine::Event<>& OnStageFailedEvent() override { return onStageFailed; }

    // The stages of the current level in play order (the generator's list).
    const std::vector<engine::Ref<Stage>>& CurrentStages() const { return *currentStages; }
    // The active stage; throws std::out_of_range when ActiveStage is past the list.
    Stage& CurrentStage() const;

    // Debug operations.
    void ClearProgress();
    void ToggleAimSpheres();
    void SetSpheresState(bool enabled);
    void WinCurrentLevel();
    void WinCurrentStage();
    void LoseCurrentStage();

    void OnStageCompletedHandler(Stage& stage);
    void OnStageFailedHandler(Stage& stage);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    PlayerProgress& Progress() const;
    Generator& TheGenerator() const;
    void CreateNewLevel();
    void ClearLevel();
    void NextStage();
    void CompleteLevel();
    void AfterDelay(void (LevelController::*step)());
    void StageDoneDelayEnded();
    void StageFailedDelayEnded();

    PlayerProgressContainer* progressContainer = nullptr;
    engine::Preferences* preferences = nullptr;
    const std::vector<engine::Ref<Stage>> noStages{};
    const std::vector<engine::Ref<Stage>>* currentStages = &noStages;

    engine::Event<> onLevelCreated;
    engine::Event<> onLevelCompleted;
    engine::Event<> onStageDone;
    engine::Event<> onStageReady;
    engine::Event<> onStageFailed;
};

}  // namespace Gameplay
