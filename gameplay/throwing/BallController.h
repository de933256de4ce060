#pragma once
// The ball launcher of one stage: a pool of balls at the spawn point, the
// aim taken from drags (the arc previewed up to what it runs into, snapped
// onto a cup or planned to bounce once off the table), the throw along the
// chain of velocities, and the reload after it. A ball burst by an obstacle
// switches input off for good and is reported to the stage.
#include <array>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/di/Injectable.h"
#include "engine/events/Event.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tween.h"
#include "gameplay/IGameActionable.h"
#include "gameplay/throwing/Ball.h"
#include "gameplay/throwing/GameSettings.h"
#include "gameplay/throwing/InputController.h"
#include "gameplay/trajectory/PointBounds.h"

namespace Gameplay {

class BallController : public engine::Component,
                       public engine::di::Injectable<BallController>,
                       public IGameActionable<> {
public:
    static constexpr int MIN_BALLS_POOL = 5;
    static constexpr int MAX_BOUNCE_COUNT = 1;
    // A release closer than this to the ball throws nothing.
    static constexpr float MIN_THROW_DISTANCE = 3.0f;

    engine::Ref<engine::Transform> debugAimPoint;
    int layerMask = 0;
    engine::Ref<PointBounds> aimBounds;
    engine::Event<> onBallHitObstacleEvent;
    // Raised after every drag event the launcher previewed, for what draws the aim.
    engine::Event<> onAimPreviewedEvent;

    // One previewed arc: its points from its start up to where it first ran
    // into something (the ball's centre there ends the list), or all of it.
    struct PreviewArc {
        std::vector<glm::vec3> points;
        bool blocked = false;  // it ran into an obstacle, so the ball would burst there
    };

    static void Fields(engine::FieldSet<BallController>& f) {
        f.Add("debugAimPoint", &BallController::debugAimPoint)
            .Add("layerMask", &BallController::layerMask)
            .Add("aimBounds", &BallController::aimBounds);
    }

    void Construct(const GameSettings& gameSettings, Ball::Factory& ballFactory,
                   InputController& inputController);

    void LoadBalls();
    void UnloadBalls();

    void OnDragStartedHandler(glm::vec2 point);
    void OnDragHandler(glm::vec3 nextPosition);
    void OnDragEndedHandler(glm::vec2 direction);

    using IGameActionable<>::Subscribe;
    using IGameActionable<>::Unsubscribe;

    // Read-only views for the stage, tests and tools.
    Ball* ActiveBall() const { return activeBall.Get(); }
    const std::vector<engine::Ref<Ball>>& BallsPool() const { return ballsPool; }
    const std::vector<engine::Ref<engine::Transform>>& HitPoints() const { return hitPoints; }
    // The arcs of the current preview, in the order of hitPoints; empty once cleared.
    std::span<const PreviewArc> PreviewArcs() const {
        return {previewArcs_.data(), previewArcCount_};
    }
    engine::Transform* BallsBasket() const { return ballsBasket.Get(); }
    bool StageFailed() const { return stageFailed; }
    bool InputEnabled() const;
    bool ReloadPending() const { return reload_.IsActive(); }

    void OnDestroy() override;

protected:
    engine::Event<>& ActionEvent(IGameActionable<>::Tag) override { return onBallHitObstacleEvent; }

private:
    void ClearBasket();
    void DestroyBasket();
    Ball& CreateNewBall(const glm::vec3& spawnPosition);
    void TryReload();
    void SetActiveBall();
    void EnableInput();
    void DisableInput();
    void ClearPoints();
    void ClaculatePhysics(const glm::vec3& startPoint, const glm::vec3& targetPoint);
    bool TryArcHit(const glm::vec3& startPoint, const glm::vec3& finishPoint,
                   engine::physics::SweepHit& hit);
    void ThrowBall(std::vector<glm::vec3> velocities);
    void DelayReload();
    void FinishThrow();
    void OnBallDestroyedHandler();
    engine::Transform& CopyMarker(const glm::vec3& position);
    float ThrowAngleCoefficient() const;

    const GameSettings* gameSettings = nullptr;
    Ball::Factory* ballFactory = nullptr;
    engine::Ref<InputController> inputController;

    std::vector<engine::Ref<Ball>> ballsPool;
    engine::Ref<engine::Transform> ballsBasket;
    glm::vec3 debugPointOriginPosition{0.0f};
    glm::vec3 startPosition{0.0f};
    engine::Ref<Ball> activeBall;
    std::vector<engine::Ref<engine::Transform>> hitPoints;
    int bounceCount = 0;
    bool stageFailed = false;

    engine::Sequence reload_;           // the pending reload, killed on unload
    std::vector<glm::vec3> arcPoints_;  // reused by every preview
    std::array<PreviewArc, MAX_BOUNCE_COUNT + 1> previewArcs_;  // reused, so no allocation per drag
    size_t previewArcCount_ = 0;
};

}  // namespace Gameplay
