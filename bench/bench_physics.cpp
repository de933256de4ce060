// The physics a throw leans on, in a stage-sized world (a table, six hollow
// cups with their triggers, four obstacles, a launcher): one sphere sweep as
// the arc preview makes it (up to 102 per drag event), a whole previewed arc,
// and one fixed step with a ball in flight.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CupCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;
using namespace engine::physics;

constexpr int kTable = 8, kCup = 9, kObstacle = 10, kBall = 11, kLauncher = 12;
constexpr uint32_t kPreviewMask = LayerBit(kTable) | LayerBit(kCup) | LayerBit(kObstacle);
constexpr float kBallRadius = 0.2f;

struct Stage {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Stage");
    PhysicsWorld& world = PhysicsSystem::WorldOf(scene);
    RigidBody* ball = nullptr;

    GameObject& Make(const char* name, glm::vec3 p, int layer) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(p);
        o.SetLayer(layer);
        return o;
    }

    Stage() {
        Make("table", {4, -0.25f, 0}, kTable).AddComponent<BoxCollider>().size = {16, 0.5f, 8};
        for (int i = 0; i < 6; ++i) {
            GameObject& cup = Make("cup", {6.0f + 1.5f * (i % 3), 0, -1.0f + 2.0f * (i / 3)}, kCup);
            auto& walls = cup.AddComponent<CupCollider>();
            walls.radius = 0.5f;
            walls.height = 1.0f;
            walls.wallThickness = 0.04f;
            GameObject& inside = scene.CreateObject("hitCupTrigger", &cup.transform());
            inside.SetLayer(kCup);
            inside.transform().SetLocalPosition({0, 0.4f, 0});
            auto& trigger = inside.AddComponent<CapsuleCollider>();
            trigger.radius = 0.3f;
            trigger.height = 0.6f;
            trigger.isTrigger = true;
        }
        for (int i = 0; i < 4; ++i) {
            GameObject& o =
                Make("obstacle", {3.0f + 2.5f * i, 0.75f, i % 2 ? 2.5f : -2.5f}, kObstacle);
            if (i % 2)
                o.AddComponent<CylinderCollider>().height = 1.5f;
            else
                o.AddComponent<BoxCollider>().size = {0.5f, 1.5f, 0.5f};
        }
        Make("launcher", {-3, 0.5f, 0}, kLauncher).AddComponent<BoxCollider>().size = {1, 1, 1};
        GameObject& b = Make("ball", {-3, 1.2f, 0}, kBall);
        b.AddComponent<SphereCollider>().radius = kBallRadius;
        ball = &b.AddComponent<RigidBody>();
        engine.Step(0.02f);
    }

    void Throw() {
        ball->transform().SetPosition({-3, 1.2f, 0});
        ball->SetVelocity({5.5f, 7.0f, 0.3f});
    }
};

// Arc points from the launcher to a cup, as the preview walks them.
std::vector<glm::vec3> Arc() {
    std::vector<glm::vec3> points;
    const glm::vec3 start{-3, 1.2f, 0}, end{9, 0.3f, 1};
    for (int i = 0; i <= 50; ++i) {
        const float t = i / 50.0f;
        glm::vec3 p = glm::mix(start, end, t);
        p.y += 4.0f * std::sin(t * 3.14159f);
        points.push_back(p);
    }
    return points;
}

void BM_SphereSweepInAir(benchmark::State& state) {
    Stage stage;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            stage.world.SphereCastAll({3, 3, 0}, kBallRadius, {1, -0.3f, 0}, 1, kPreviewMask));
}
BENCHMARK(BM_SphereSweepInAir);

void BM_SphereSweepIntoCup(benchmark::State& state) {
    Stage stage;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            stage.world.SphereCastAll({9, 1.4f, 1}, kBallRadius, {0.2f, -1, 0}, 1, kPreviewMask));
}
BENCHMARK(BM_SphereSweepIntoCup);

// One sweep per arc point until the first hit (here the cup at its end), as
// the preview does for one arc.
void BM_ArcPreview(benchmark::State& state) {
    Stage stage;
    const std::vector<glm::vec3> arc = Arc();
    int sweeps = 0;
    for (auto _ : state) {
        glm::vec3 current = arc[0];
        for (const glm::vec3& q : arc) {
            const glm::vec3 d = q - current;
            const float length = glm::length(d);
            ++sweeps;
            const auto hits = stage.world.SphereCastAll(
                current, kBallRadius, length > 0 ? d / length : d, length > 0 ? 1.0f : 0.0f,
                kPreviewMask, QueryTriggers::Ignore);
            if (!hits.empty()) break;
            current = q;
        }
    }
    state.counters["sweeps"] = benchmark::Counter(sweeps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ArcPreview);

void BM_FixedStepBallInFlight(benchmark::State& state) {
    Stage stage;
    int step = 0;
    for (auto _ : state) {
        if (step++ % 40 == 0) stage.Throw();  // stays in the air for all 40 steps
        stage.world.Step(0.02f);
    }
}
BENCHMARK(BM_FixedStepBallInFlight);

}  // namespace

BENCHMARK_MAIN();
