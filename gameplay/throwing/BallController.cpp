/*
 * A drag moves the aim marker, ClaculatePhysics sweeps the resulting arc and records it in
 * hitPoints and previewArcs_, and the release turns hitPoints into a chain of velocities for the
 * active ball. Throwing switches input off and starts a timer, whose callback brings out the next
 * ball and switches input on again. Construct has to run before LoadBalls, which fills the pool.
 * The first entry of hitPoints is the aim marker itself, while later ones are copies that this
 * class creates and destroys.
 */
#include "gameplay/throwing/BallController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/trajectory/Hittables.h"
#include "gameplay/trajectory/Trajectory.h"

namespace Gameplay {
namespace {

// The parts of a marker that show: name, layer, scale and its renderers,
// down its children.
void CopyLook(const engine::GameObject& from, engine::GameObject& to) {
    to.SetLayer(from.Layer());
    to.transform().SetLocalScale(from.transform().LocalScale());
    if (const auto* r = from.GetComponent<engine::render::MeshRenderer>()) {
        auto& copy = to.AddComponent<engine::render::MeshRenderer>(r->mesh(), r->sharedMaterial());
        copy.castShadows = r->castShadows;
        copy.receiveShadows = r->receiveShadows;
        copy.SetEnabled(r->Enabled());
    }
    // Children get their local placement and active state here; the root's position and active
    // state are left to the caller.
    for (const engine::Transform* child : from.transform().Children()) {
        const engine::GameObject& c = child->gameObject();
        engine::GameObject& made = to.scene().CreateObject(c.Name(), &to.transform());
        made.transform().SetLocalPosition(child->LocalPosition());
        made.transform().SetLocalRotation(child->LocalRotation());
        CopyLook(c, made);
        made.SetActive(c.ActiveSelf());
    }
}

}  // namespace

void BallController::Construct(const GameSettings& settings, Ball::Factory& factory,
                               InputController& input) {
    gameSettings = &settings;
    ballFactory = &factory;
    inputController = &input;
}

float BallController::ThrowAngleCoefficient() const {
    // Without injected settings the coefficient comes from a default-constructed GameSettings.
    return gameSettings ? gameSettings->ThrowAngleCoefficient
                        : GameSettings{}.ThrowAngleCoefficient;
}

bool BallController::InputEnabled() const {
    const InputController* input = inputController.Get();
    // One handler stands for all three, since they are subscribed and unsubscribed together. The
    // cast is needed because this method is const while the subscription was made with a non-const
    // pointer.
    return input && input->OnDragEvent.IsSubscribed(const_cast<BallController*>(this),
                                                    &BallController::OnDragHandler);
}

// ---- Loading ----------------------------------------------------------------

void BallController::LoadBalls() {
    if (!debugAimPoint || !aimBounds || !gameSettings || !ballFactory) {
        engine::Log::Error(
            "BallController '{}' cannot load: it needs debugAimPoint, aimBounds "
            "and its injected settings and ball factory",
            gameObject().Name());
        return;
    }
    // The old timer stops before its balls go, and the new basket must exist before CreateNewBall
    // parents balls to it.
    reload_.Kill();
    ClearBasket();
    const glm::vec3 spawn = aimBounds->SpawnPoint();
    // The marker takes x and z from the spawn point but keeps its own height. This origin is
    // stored before ClearPoints, which moves the marker back to it.
    debugAimPoint->SetPosition({spawn.x, debugAimPoint->Position().y, spawn.z});
    debugPointOriginPosition = debugAimPoint->Position();
    ClearPoints();
    ballsPool.clear();
    // Five balls are made, and SetActiveBall takes the first at once, leaving four waiting.
    for (int i = 0; i < MIN_BALLS_POOL; ++i) ballsPool.emplace_back(&CreateNewBall(spawn));
    SetActiveBall();
}

void BallController::UnloadBalls() {
    reload_.Kill();
    // No new basket here: unloading also runs while the stage is torn down,
    // and the next load makes one.
    DestroyBasket();
    ballsPool.clear();
    activeBall = nullptr;
    DisableInput();
}

void BallController::DestroyBasket() {
    if (engine::Transform* basket = ballsBasket.Get()) {
        // Gone from view and physics now; freed at the end of the frame.
        basket->gameObject().SetActive(false);
        scene().manager().Destroy(basket->gameObject());
    }
    ballsBasket = nullptr;
}

void BallController::ClearBasket() {
    DestroyBasket();
    engine::GameObject& basket = scene().CreateObject("BallsBasket", &transform());
    ballsBasket = &basket.transform();
}

// Needs gameSettings and ballFactory to be set, which LoadBalls checks. The ball stays inactive
// until TryReload picks it, and its burst is routed to OnBallDestroyedHandler.
Ball& BallController::CreateNewBall(const glm::vec3& spawnPosition) {
    Ball& ball = ballFactory->Create(gameSettings->BallPrefab());
    ball.gameObject().SetActive(false);
    ball.transform().SetParent(ballsBasket.Get());
    ball.SetStartPosition(spawnPosition);
    ball.Subscribe(this, &BallController::OnBallDestroyedHandler);
    return ball;
}

void BallController::TryReload() {
    if (!ballsBasket || !aimBounds) return;
    Ball* next = nullptr;
    // References whose ball no longer exists are dropped along the way. When the pool runs out, a
    // ball is made on demand, so throws are not limited to the initial five.
    while (!ballsPool.empty() && !next) {
        next = ballsPool.front().Get();
        ballsPool.erase(ballsPool.begin());
    }
    if (!next) next = &CreateNewBall(aimBounds->SpawnPoint());
    activeBall = next;
    next->gameObject().SetActive(true);
}

void BallController::SetActiveBall() {
    TryReload();
    EnableInput();
}

// ---- Input ------------------------------------------------------------------

void BallController::EnableInput() {
    // Nothing in this class resets stageFailed, so a reload after a burst still brings out a ball
    // but leaves input off.
    if (stageFailed) return;
    InputController* input = inputController.Get();
    if (!input) return;
    input->OnDragStartedEvent.Subscribe(this, &BallController::OnDragStartedHandler);
    input->OnDragEvent.Subscribe(this, &BallController::OnDragHandler);
    input->OnDragEndedEvent.Subscribe(this, &BallController::OnDragEndedHandler);
}

void BallController::DisableInput() {
    InputController* input = inputController.Get();
    if (!input) return;
    input->OnDragStartedEvent.Unsubscribe(this, &BallController::OnDragStartedHandler);
    input->OnDragEvent.Unsubscribe(this, &BallController::OnDragHandler);
    input->OnDragEndedEvent.Unsubscribe(this, &BallController::OnDragEndedHandler);
}

void BallController::OnDragStartedHandler(glm::vec2) {
    if (!debugAimPoint || !aimBounds) return;
    const glm::vec3 spawn = aimBounds->SpawnPoint();
    // Each drag starts with the marker over the spawn point, and startPosition becomes the base to
    // which OnDragHandler adds the drag offset.
    debugAimPoint->SetPosition({spawn.x, debugPointOriginPosition.y, spawn.z});
    startPosition = debugAimPoint->Position();
    Trajectory::DebugDrawTime = 0.0f;
}

void BallController::OnDragHandler(glm::vec3 nextPosition) {
    if (!debugAimPoint || !aimBounds || !activeBall) return;
    // This removes the bounce marker of the last preview, leaving the aim marker as the sole hit
    // point before the arc is worked out again.
    ClearPoints();
    // The drag axes are swapped and one is negated: a drag of (2, 0, 5) shifts the aim by (5, 0,
    // -2), with the height unchanged.
    const glm::vec3 candidate = startPosition + glm::vec3(nextPosition.z, 0.0f, -nextPosition.x);
    debugAimPoint->SetPosition(aimBounds->ClampMagnitude(aimBounds->ClampedPosition(candidate)));
    // bounceCount indexes both hitPoints and previewArcs_, so every preview has to start again
    // from zero.
    bounceCount = 0;
    ClaculatePhysics(activeBall->transform().Position(), debugAimPoint->Position());
    onAimPreviewedEvent();
}

void BallController::OnDragEndedHandler(glm::vec2) {
    Ball* ball = activeBall.Get();
    if (!ball || hitPoints.empty() || !hitPoints.front()) return;
    const glm::vec3 from = ball->transform().Position();
    // Only the first target is measured. A release that is too short returns with the ball, the
    // preview and input as they were, so the player can drag again.
    if (glm::distance(from, hitPoints.front()->Position()) < MIN_THROW_DISTANCE) return;
    std::vector<glm::vec3> velocities;
    glm::vec3 start = from;
    for (const auto& point : hitPoints) {
        if (!point) continue;
        const glm::vec3 target = point->Position();
        // Each arc starts where the previous one ended: with the ball at A and points B and C, the
        // chain holds the velocities for A to B and then B to C.
        velocities.push_back(Trajectory::CalculateVelocity(start, target, ThrowAngleCoefficient()));
        start = target;
    }
    ThrowBall(std::move(velocities));
    DelayReload();
    // Clearing comes last because it moves the aim marker, whose position was the first target
    // above.
    ClearPoints();
}

// ---- The aim preview ----------------------------------------------------------

void BallController::ClearPoints() {
    if (!debugAimPoint) return;
    debugAimPoint->SetPosition(debugPointOriginPosition);
    previewArcCount_ = 0;
    if (hitPoints.size() == 1 && hitPoints.front() == debugAimPoint) return;
    // Counting starts at 1 because entry 0 is the aim marker, which is reused and must not be
    // destroyed.
    for (size_t i = 1; i < hitPoints.size(); ++i)
        if (engine::Transform* marker = hitPoints[i].Get()) {
            marker->gameObject().SetActive(false);
            scene().manager().Destroy(marker->gameObject());
        }
    hitPoints.assign(1, debugAimPoint);
}

// Sweeps one arc and reacts to what it meets, calling itself once more for the arc after a bounce.
// With no hit, or a hit on something that is not hittable, the marker stays at the aimed position.
void BallController::ClaculatePhysics(const glm::vec3& startPoint, const glm::vec3& targetPoint) {
    engine::physics::SweepHit hit;
    if (!TryArcHit(startPoint, targetPoint, hit)) return;
    engine::physics::Collider* collider = hit.collider.Get();
    if (!collider) return;
    const AbstractHittable* hittable = collider->gameObject().GetComponent<AbstractHittable>();
    if (!hittable) return;
    previewArcs_[static_cast<size_t>(bounceCount)].blocked = hittable->ShouldDestroyBall();
    const glm::vec3 p = hittable->HitPosition(targetPoint);
    if (hittable->ShouldRecalculateTrajectory()) {
        // On the first arc bounceCount is 0, so a bounce is planned; on the second it is 1 and the
        // recursion ends. This also keeps the index within previewArcs_, which has two entries.
        if (bounceCount >= MAX_BOUNCE_COUNT) return;
        bounceCount = 1;
        // The new target mirrors the marker's origin through the hit position: with the origin at
        // x = 0 and the hit at x = 4, the second arc aims at x = 8.
        hitPoints.emplace_back(&CopyMarker(2.0f * p - debugPointOriginPosition));
        ClaculatePhysics(hitPoints[0]->Position(), hitPoints[1]->Position());
    } else if (engine::Transform* marker = hitPoints[bounceCount].Get()) {
        marker->SetPosition(p);
    }
}

// Walks the sampled arc with a sphere of the ball's radius and stops at the first step that
// touches something, recording the points passed as the preview of the current arc.
bool BallController::TryArcHit(const glm::vec3& startPoint, const glm::vec3& finishPoint,
                               engine::physics::SweepHit& hit) {
    Trajectory::CalculateTrajectory(arcPoints_, startPoint, finishPoint, ThrowAngleCoefficient(),
                                    Trajectory::SmoothSteps);
    auto& world = engine::physics::PhysicsSystem::WorldOf(scene());
    const float radius = activeBall ? activeBall->Radius() : 0.0f;
    const uint32_t mask = static_cast<uint32_t>(layerMask);
    PreviewArc& preview = previewArcs_[static_cast<size_t>(bounceCount)];
    preview.points.clear();
    preview.blocked = false;
    previewArcCount_ = static_cast<size_t>(bounceCount) + 1;
    glm::vec3 current = startPoint;
    preview.points.push_back(current);
    for (const glm::vec3& q : arcPoints_) {
        const glm::vec3 d = q - current;
        const float length = glm::length(d);
        // One world unit along the arc's local direction, whatever the gap to q.
        const glm::vec3 dir = length > 0.0f ? d / length : glm::vec3(0.0f);
        const float distance = length > 0.0f ? 1.0f : 0.0f;
        auto hits = world.SphereCastAll(current, radius, dir, distance, mask,
                                        engine::physics::QueryTriggers::Ignore);
        if (!hits.empty()) {
            hit = hits.front();
            preview.points.push_back(current + dir * hit.distance);
            return true;
        }
        // Repeated points are left out, so the preview has no zero-length segments.
        if (q != current) preview.points.push_back(q);
        current = q;
    }
    hit = {};
    return false;
}

engine::Transform& BallController::CopyMarker(const glm::vec3& position) {
    engine::GameObject& original = debugAimPoint->gameObject();
    engine::GameObject& copy = scene().CreateObject(original.Name(), debugAimPoint->Parent());
    CopyLook(original, copy);
    // The position is in world space, and the quaternion, written with w first, is the identity,
    // so the marker's own rotation is not copied.
    copy.transform().SetPositionAndRotation(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return copy.transform();
}

// ---- Throwing -----------------------------------------------------------------

void BallController::ThrowBall(std::vector<glm::vec3> velocities) {
    // Input stays off until the reload runs SetActiveBall, so the same ball cannot be thrown
    // twice.
    DisableInput();
    if (Ball* ball = activeBall.Get()) ball->ChainThrowBall(std::move(velocities));
}

void BallController::DelayReload() {
    // At most one reload is pending; another call restarts the wait.
    reload_.Kill();
    const float seconds =
        gameSettings ? gameSettings->BallReloadTime : GameSettings{}.BallReloadTime;
    // Killed by UnloadBalls, LoadBalls and the launcher's destruction, so a
    // reload never reaches balls of an earlier load nor turns input back on.
    reload_ = engine()
                  .Get<engine::TweenManager>()
                  .Sequence()
                  .AppendInterval(seconds)
                  .AppendCallback([this] { SetActiveBall(); })
                  .SetId(this)
                  .SetLink(*this);
}

void BallController::FinishThrow() {
    DelayReload();
    ClearPoints();
}

void BallController::OnBallDestroyedHandler() {
    // The flag is set before the event, so listeners that read StageFailed see true, and a reload
    // still pending cannot switch input back on.
    stageFailed = true;
    DisableInput();
    onBallHitObstacleEvent();
}

void BallController::OnDestroy() {
    // The reload callback captures this, so it must not outlive the component.
    reload_.Kill();
    DisableInput();
    onBallHitObstacleEvent.Clear();
    onAimPreviewedEvent.Clear();
}

}  // namespace Gameplay
