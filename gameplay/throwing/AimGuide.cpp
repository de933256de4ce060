#include "gameplay/throwing/AimGuide.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/Layers.h"

namespace Gameplay {
namespace {

// White reads on the green, blue and wooden tables alike; grey says "no throw".
constexpr glm::vec4 kAimColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kCancelledColor{0.45f, 0.45f, 0.45f, 1.0f};
// Lifts a ring off the surface it lies on, so the surface never hides it.
constexpr float kRingLift = 0.04f;
// How far below a landing point a ring looks for the surface under it.
constexpr float kSurfaceReach = 5.0f;

float PathLength(const std::vector<glm::vec3>& points) {
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
}

}  // namespace

void AimGuide::Construct(InputController& inputController) {
    input_ = &inputController;
}

void AimGuide::Awake() {
    Build();
}

void AimGuide::Build() {
    using engine::render::Material;
    using engine::render::Mesh;
    aimMaterial_ = std::make_shared<Material>(kAimColor, engine::render::Shader::Unlit);
    const auto dot = Mesh::Share(Mesh::Sphere(dotRadius, 8, 6));
    const auto ring = Mesh::Share(Mesh::Ring(ringRadius * 0.65f, ringRadius, 32));
    auto make = [&](const char* name, const std::shared_ptr<const Mesh>& mesh) {
        engine::GameObject& o = scene().CreateObject(name, &transform());
        o.SetLayer(Layers::Default);
        auto& renderer = o.AddComponent<engine::render::MeshRenderer>(mesh, aimMaterial_);
        renderer.castShadows = false;
        renderer.receiveShadows = false;
        o.SetActive(false);
        return engine::Ref<engine::Transform>(&o.transform());
    };
    dots_.reserve(kDotPool);
    for (int i = 0; i < kDotPool; ++i) dots_.push_back(make("AimDot", dot));
    rings_.reserve(kRingPool);
    for (int i = 0; i < kRingPool; ++i) rings_.push_back(make("LandingRing", ring));
}

void AimGuide::OnEnable() {
    if (InputController* input = input_.Get()) {
        input->OnDragStartedEvent.Subscribe(this, &AimGuide::OnDragStarted);
        input->OnDragEndedEvent.Subscribe(this, &AimGuide::OnDragEnded);
    }
    if (BallController* launcher = ballController.Get())
        launcher->onAimPreviewedEvent.Subscribe(this, &AimGuide::OnAimPreviewed);
}

void AimGuide::OnDisable() {
    if (InputController* input = input_.Get()) {
        input->OnDragStartedEvent.Unsubscribe(this, &AimGuide::OnDragStarted);
        input->OnDragEndedEvent.Unsubscribe(this, &AimGuide::OnDragEnded);
    }
    if (BallController* launcher = ballController.Get())
        launcher->onAimPreviewedEvent.Unsubscribe(this, &AimGuide::OnAimPreviewed);
    Hide();
}

void AimGuide::OnDragStarted(glm::vec2) {
    Hide();
}

void AimGuide::OnDragEnded(glm::vec2) {
    Hide();
}

void AimGuide::Hide() {
    ShowCount(dots_, shownDots_, 0);
    ShowCount(rings_, shownRings_, 0);
    shown_ = false;
}

void AimGuide::OnAimPreviewed() {
    const BallController* launcher = ballController.Get();
    const Ball* ball = launcher ? launcher->ActiveBall() : nullptr;
    if (!ball || launcher->PreviewArcs().empty() || launcher->HitPoints().empty() ||
        !launcher->HitPoints().front()) {
        Hide();
        return;
    }
    const auto arcs = launcher->PreviewArcs();
    const auto& hitPoints = launcher->HitPoints();
    SetCancelled(glm::distance(ball->transform().Position(), hitPoints.front()->Position()) <
                 BallController::MIN_THROW_DISTANCE);

    // Long arcs spread the pool rather than run out of dots before they land.
    float total = 0.0f;
    for (const auto& arc : arcs) total += PathLength(arc.points);
    const float spacing = std::max(dotSpacing, total / static_cast<float>(kDotPool));
    // The dots are this object's children: one inverse for all of them, not one per dot.
    const glm::mat4 toLocal = transform().WorldToLocal();
    size_t nextDot = 0;
    size_t rings = 0;
    for (size_t i = 0; i < arcs.size(); ++i) {
        nextDot = PlaceDots(arcs[i].points, spacing, toLocal, nextDot);
        // An arc cut short by an obstacle never lands; neither does anything after it.
        if (arcs[i].blocked) break;
        if (i < hitPoints.size() && hitPoints[i] && PlaceRing(rings, hitPoints[i]->Position()))
            ++rings;
    }
    ShowCount(dots_, shownDots_, nextDot);
    ShowCount(rings_, shownRings_, rings);
    shown_ = true;
}

size_t AimGuide::PlaceDots(const std::vector<glm::vec3>& points, float spacing,
                           const glm::mat4& toLocal, size_t next) {
    float along = spacing;  // the first dot sits clear of the ball or the ring
    float segmentStart = 0.0f;
    for (size_t i = 1; i < points.size() && next < dots_.size(); ++i) {
        const glm::vec3 a = points[i - 1], b = points[i];
        const float length = glm::distance(a, b);
        while (along <= segmentStart + length && next < dots_.size()) {
            const float t = length > 0.0f ? (along - segmentStart) / length : 0.0f;
            if (engine::Transform* dot = dots_[next].Get())
                dot->SetLocalPosition(glm::vec3(toLocal * glm::vec4(glm::mix(a, b, t), 1.0f)));
            ++next;
            along += spacing;
        }
        segmentStart += length;
    }
    return next;
}

bool AimGuide::PlaceRing(size_t ring, const glm::vec3& above) {
    engine::Transform* target = ring < rings_.size() ? rings_[ring].Get() : nullptr;
    if (!target) return false;
    // On whatever the ball will come down on: the cup's drink or the table.
    // Past the table's edge there is nothing to land on, so no ring.
    const auto mask = static_cast<uint32_t>(ballController->layerMask);
    auto& world = engine::physics::PhysicsSystem::WorldOf(scene());
    const auto hit = world.Raycast(above, {0.0f, -1.0f, 0.0f}, kSurfaceReach, mask,
                                   engine::physics::QueryTriggers::Ignore);
    if (!hit) return false;
    target->SetPosition(hit->point + glm::vec3(0.0f, kRingLift, 0.0f));
    return true;
}

void AimGuide::ShowCount(std::vector<engine::Ref<engine::Transform>>& pool, size_t& shown,
                         size_t count) {
    // Only the parts whose state changes are switched, so a steady drag switches none.
    for (size_t i = count; i < shown && i < pool.size(); ++i)
        if (engine::Transform* t = pool[i].Get()) t->gameObject().SetActive(false);
    for (size_t i = shown; i < count && i < pool.size(); ++i)
        if (engine::Transform* t = pool[i].Get()) t->gameObject().SetActive(true);
    shown = count;
}

void AimGuide::SetCancelled(bool cancelled) {
    if (cancelled == cancelled_) return;
    cancelled_ = cancelled;
    if (aimMaterial_) aimMaterial_->SetColor(cancelled ? kCancelledColor : kAimColor);
}

std::vector<const engine::Transform*> AimGuide::ShownDots() const {
    std::vector<const engine::Transform*> out;
    for (size_t i = 0; i < shownDots_; ++i) out.push_back(dots_[i].Get());
    return out;
}

std::vector<const engine::Transform*> AimGuide::ShownRings() const {
    std::vector<const engine::Transform*> out;
    for (size_t i = 0; i < shownRings_; ++i) out.push_back(rings_[i].Get());
    return out;
}

int AimGuide::Layer() const {
    return dots_.empty() || !dots_.front() ? gameObject().Layer()
                                           : dots_.front()->gameObject().Layer();
}

}  // namespace Gameplay
