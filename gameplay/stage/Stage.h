#pragma once
// One table of the game: its cups, obstacles and launcher. It loads the
// launcher's balls while active and reports one outcome through the
// process-wide events: completed when its last cup has left the table, or
// failed when its ball hits an obstacle.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/di/Factory.h"
#include "engine/events/Event.h"
#include "gameplay/stage/Cup.h"
#include "gameplay/stage/CupController.h"
#include "gameplay/throwing/BallController.h"
#include "gameplay/trajectory/Hittables.h"

namespace Gameplay {

class Stage : public engine::Component {
public:
    // Create(resource path) makes a new instance of that stage template.
    class Factory : public engine::di::Factory<Stage, std::string> {};

    static inline engine::Event<Stage&> OnStageCompletedEvent;
    static inline engine::Event<Stage&> OnStageFailedEvent;

    engine::Ref<BallController> ballController;
    std::vector<engine::Ref<Obstacle>> stageObstacles;
    std::vector<engine::Ref<Cup>> stageCups;

    static void Fields(engine::FieldSet<Stage>& f) {
        f.Add("ballController", &Stage::ballController)
            .Add("stageObstacles", &Stage::stageObstacles)
            .Add("stageCups", &Stage::stageCups);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    CupController* GetCupController() const { return cupController.get(); }

private:
    void ConfigureCups();
    void ConfigureBalls();
    void DisableBalls();
    void OnOutOfCupsHandler();
    void OnBallHitObstacleHandler();
    void StopListening();

    std::unique_ptr<CupController> cupController;
};

}  // namespace Gameplay
