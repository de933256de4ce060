// The physics a throw leans on, in stage-sized worlds (a table, hollow cups
// with their triggers, four obstacles, a launcher, a ball): one sphere sweep
// as the arc preview makes it (up to 102 per drag event), a previewed arc
// with a bounce, one fixed step with a ball in flight. The worlds come with
// 6, 24 and 96 cups, so the figures show how the cost grows with the world,
// and every sweep runs beside Bullet's own convexSweepTest on the same world.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <btBulletCollisionCommon.h>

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

// Where the cup grid goes: six cups ahead of the launcher, the rest in rows
// of six to both sides, away from the arcs the benchmarks sweep.
glm::vec3 CupPosition(int i) {
    if (i < 6) return {6.0f + 1.5f * (i % 3), 0, -1.0f + 2.0f * (i / 3)};
    const int k = i - 6;
    const int row = k / 6;
    const float side = row % 2 ? -1.0f : 1.0f;
    return {6.0f + 1.5f * (k % 6), 0, side * (3.5f + 1.5f * (row / 2))};
}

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

    explicit Stage(int cups) {
        float halfDepth = 4;
        for (int i = 0; i < cups; ++i)
            halfDepth = std::max(halfDepth, std::abs(CupPosition(i).z) + 1);
        Make("table", {5, -0.25f, 0}, kTable).AddComponent<BoxCollider>().size = {18, 0.5f,
                                                                                  2 * halfDepth};
        for (int i = 0; i < cups; ++i) {
            GameObject& cup = Make("cup", CupPosition(i), kCup);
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

struct Hit {
    float distance;
    glm::vec3 normal;
};

// The hits of one sweep, nearest first, by our own query.
struct OwnSweep {
    PhysicsWorld& world;
    std::vector<Hit> operator()(const glm::vec3& from, const glm::vec3& dir, float length,
                                QueryTriggers triggers) const {
        std::vector<Hit> out;
        for (const SweepHit& h :
             world.SphereCastAll(from, kBallRadius, dir, length, kPreviewMask, triggers))
            out.push_back({h.distance, h.normal});
        return out;
    }
};

// The same by Bullet's convexSweepTest, collecting every hit as ours does.
struct BulletSweep {
    btCollisionWorld& world;
    btSphereShape sphere{kBallRadius};

    struct AllHits final : btCollisionWorld::ConvexResultCallback {
        std::vector<Hit>& out;
        float length;
        bool ignoreTriggers;
        AllHits(std::vector<Hit>& o, float l, bool ignore)
            : out(o), length(l), ignoreTriggers(ignore) {
            m_collisionFilterGroup = static_cast<int>(kPreviewMask);
            m_collisionFilterMask = static_cast<int>(kPreviewMask);
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ConvexResultCallback::needsCollision(proxy)) return false;
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return !(ignoreTriggers && !o->hasContactResponse());
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                 bool worldNormal) override {
            const btVector3 n =
                worldNormal
                    ? r.m_hitNormalLocal
                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            out.push_back({r.m_hitFraction * length, {n.x(), n.y(), n.z()}});
            return m_closestHitFraction;  // keep going: every hit counts
        }
    };

    std::vector<Hit> operator()(const glm::vec3& from, const glm::vec3& dir, float length,
                                QueryTriggers triggers) {
        std::vector<Hit> out;
        const glm::vec3 to = from + dir * length;
        AllHits hits(out, length, triggers == QueryTriggers::Ignore);
        world.convexSweepTest(&sphere,
                              btTransform(btQuaternion::getIdentity(), {from.x, from.y, from.z}),
                              btTransform(btQuaternion::getIdentity(), {to.x, to.y, to.z}), hits);
        std::sort(out.begin(), out.end(),
                  [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
        return out;
    }
};

// The preview of a throw that lands on the table near the first obstacle and
// bounces on toward the cups: one sweep per 20 ms of flight, reflected at the
// first hit, ending at the second (at most 102 sweeps, as the preview makes).
struct ArcWalk {
    int sweeps = 0, bounces = 0;
};

template <class Sweep>
ArcWalk ArcWithBounce(Sweep& sweep) {
    glm::vec3 p{-3, 1.2f, 0}, v{5.0f, 4.0f, 0.3f};
    constexpr float kStep = 0.02f;
    int sweeps = 0, bounces = 0;
    while (sweeps < 102) {
        const glm::vec3 next = p + v * kStep + glm::vec3(0, -9.81f, 0) * (0.5f * kStep * kStep);
        const glm::vec3 d = next - p;
        const float length = glm::length(d);
        ++sweeps;
        const std::vector<Hit> hits = sweep(p, d / length, length, QueryTriggers::Ignore);
        if (!hits.empty()) {
            if (++bounces == 2) break;
            const Hit& h = hits.front();
            // Off the surface a little, so the next sweep does not start touching it.
            p += d / length * h.distance + h.normal * 0.01f;
            v = 0.6f * glm::reflect(v, h.normal);
            continue;
        }
        v.y -= 9.81f * kStep;
        p = next;
    }
    return {sweeps, bounces};
}

OwnSweep Own(Stage& stage) {
    return {stage.world};
}
BulletSweep Bullet(Stage& stage) {
    return {stage.world.BulletWorld()};
}

template <class Make>
void SweepInAir(benchmark::State& state, Make make) {
    Stage stage(static_cast<int>(state.range(0)));
    auto sweep = make(stage);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            sweep({3, 3, 0}, glm::normalize(glm::vec3(1, -0.3f, 0)), 1, QueryTriggers::Collide));
}

template <class Make>
void SweepIntoCup(benchmark::State& state, Make make) {
    Stage stage(static_cast<int>(state.range(0)));
    auto sweep = make(stage);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            sweep({9, 1.4f, 1}, glm::normalize(glm::vec3(0.2f, -1, 0)), 1, QueryTriggers::Collide));
}

template <class Make>
void Arc(benchmark::State& state, Make make) {
    Stage stage(static_cast<int>(state.range(0)));
    auto sweep = make(stage);
    ArcWalk total;
    for (auto _ : state) {
        const ArcWalk walk = ArcWithBounce(sweep);
        total.sweeps += walk.sweeps;
        total.bounces += walk.bounces;
    }
    state.counters["sweeps"] = benchmark::Counter(total.sweeps, benchmark::Counter::kAvgIterations);
    state.counters["hits"] = benchmark::Counter(total.bounces, benchmark::Counter::kAvgIterations);
}

void BM_SweepInAirOwn(benchmark::State& state) {
    SweepInAir(state, Own);
}
void BM_SweepInAirBullet(benchmark::State& state) {
    SweepInAir(state, Bullet);
}
void BM_SweepIntoCupOwn(benchmark::State& state) {
    SweepIntoCup(state, Own);
}
void BM_SweepIntoCupBullet(benchmark::State& state) {
    SweepIntoCup(state, Bullet);
}
void BM_ArcPreviewBounceOwn(benchmark::State& state) {
    Arc(state, Own);
}
void BM_ArcPreviewBounceBullet(benchmark::State& state) {
    Arc(state, Bullet);
}
BENCHMARK(BM_SweepInAirOwn)->Arg(6)->Arg(24)->Arg(96);
BENCHMARK(BM_SweepInAirBullet)->Arg(6)->Arg(24)->Arg(96);
BENCHMARK(BM_SweepIntoCupOwn)->Arg(6)->Arg(24)->Arg(96);
BENCHMARK(BM_SweepIntoCupBullet)->Arg(6)->Arg(24)->Arg(96);
BENCHMARK(BM_ArcPreviewBounceOwn)->Arg(6)->Arg(24)->Arg(96);
BENCHMARK(BM_ArcPreviewBounceBullet)->Arg(6)->Arg(24)->Arg(96);

void BM_FixedStepBallInFlight(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        if (step++ % 40 == 0) stage.Throw();  // stays in the air for all 40 steps
        stage.world.Step(0.02f);
    }
}
BENCHMARK(BM_FixedStepBallInFlight)->Arg(6)->Arg(96);

}  // namespace

BENCHMARK_MAIN();
