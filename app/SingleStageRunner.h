#pragma once
// Plays one stage over and over until levels exist: it makes the stage
// through Stage.Factory when the scene starts and, once the stage reports
// its outcome (cleared or failed), replaces it by a fresh copy after a
// short pause, so a person can keep throwing at the same table. It reads
// the stored progress at the start, as a level run does, so the player's
// vibration setting holds here too.
#include <string>

#include "engine/core/Component.h"
#include "engine/di/Injectable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "gameplay/stage/Stage.h"

namespace app {

class SingleStageRunner final : public engine::Component,
                                public engine::di::Injectable<SingleStageRunner> {
public:
    static constexpr float kReplayDelay = 1.5f;

    std::string stagePath;
    engine::Ref<engine::ui::Label> stageLabel;  // shows the stage's name; may be empty

    void Construct(Gameplay::Stage::Factory& stageFactory,
                   Gameplay::PlayerProgressContainer& progressContainer);

    // The stage in play (empty for the moment between two copies), and how
    // many copies have been made.
    Gameplay::Stage* CurrentStage() const { return stage_.Get(); }
    int Plays() const { return plays_; }
    bool ReplayPending() const { return replay_.IsActive(); }
    // The label lives in another scene, which may come in after this one.
    void ShowNameOn(engine::ui::Label* label);

    void Start() override;
    void OnDestroy() override;

private:
    void Spawn();
    void ShowName();
    void OnStageCompleted(Gameplay::Stage& stage);
    void OnStageFailed(Gameplay::Stage& stage);
    void ScheduleReplay(Gameplay::Stage& stage);

    Gameplay::Stage::Factory* stageFactory_ = nullptr;
    Gameplay::PlayerProgressContainer* progressContainer_ = nullptr;
    engine::Ref<Gameplay::Stage> stage_;
    engine::Tween replay_;
    int plays_ = 0;
};

}  // namespace app
