#include "gameplay/throwing/AimGuide.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/Layers.h"

namespace Gameplay {
namespace {

// White reads on the green, blue and tan tables alike; grey says "no throw".
// A dark edge round every part keeps both apart from any table colour, the
// grey too, which on its own would sink into a dark felt.
constexpr glm::vec4 kAimColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kCancelledColor{0.7f, 0.7f, 0.7f, 1.0f};
constexpr glm::vec4 kEdgeColor{0.04f, 0.04f, 0.04f, 1.0f};
// The edge's size over the part's.
constexpr float kDotEdge = 1.5f;
constexpr float kRingEdge = 1.2f;
// Lifts a ring off the surface it lies on, so the surface never hides it.
constexpr float kRingLift = 0.04f;
// How far below a landing point a ring looks for the surface under it.
constexpr float kSurfaceReach = 5.0f;

// The sphere seen from inside: drawn behind a dot, only its rim shows round it.
engine::render::Mesh InsideOut(engine::render::Mesh mesh) {
    for (engine::render::Vertex& v : mesh.vertices) v.normal = -v.normal;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    return mesh;
}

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
    const auto edgeMaterial = std::make_shared<Material>(kEdgeColor, engine::render::Shader::Unlit);
    const auto dot = Mesh::Share(Mesh::Sphere(dotRadius, 8, 6));
    const auto dotEdge = Mesh::Share(InsideOut(Mesh::Sphere(dotRadius * kDotEdge, 8, 6)));
    const float inner = ringRadius * 0.65f;
    const auto ring = Mesh::Share(Mesh::Ring(inner, ringRadius, 32));
    const auto ringEdge = Mesh::Share(Mesh::Ring(inner / kRingEdge, ringRadius * kRingEdge, 32));
    auto part = [&](const char* name, engine::Transform* parent,
                    const std::shared_ptr<const Mesh>& mesh,
                    const std::shared_ptr<Material>& material) -> engine::GameObject& {
        engine::GameObject& o = scene().CreateObject(name, parent);
        o.SetLayer(Layers::Default);
        auto& renderer = o.AddComponent<engine::render::MeshRenderer>(mesh, material);
        renderer.castShadows = false;
        renderer.receiveShadows = false;
        return o;
    };
    auto make = [&](const char* name, const std::shared_ptr<const Mesh>& mesh,
                    const std::shared_ptr<const Mesh>& edge, float edgeDrop) {
        engine::GameObject& o = part(name, &transform(), mesh, aimMaterial_);
        part("Edge", &o.transform(), edge, edgeMaterial)
            .transform()
            .SetLocalPosition({0.0f, -edgeDrop, 0.0f});
        o.SetActive(false);
        return engine::Ref<engine::Transform>(&o.transform());
    };
    dots_.reserve(kDotPool);
    for (int i = 0; i < kDotPool; ++i) dots_.push_back(make("AimDot", dot, dotEdge, 0.0f));
    rings_.reserve(kRingPool);
    // The ring's edge lies just under it, still above the surface it marks.
    for (int i = 0; i < kRingPool; ++i)
        rings_.push_back(make("LandingRing", ring, ringEdge, kRingLift * 0.5f));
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
