// The throw as a player feels it, on a six-cup stage built in code (a table,
// six hollow cups with triggers and aim points, four obstacles, the launcher
// with its pool of balls): the aim preview for one drag event, straight at a
// cup and with a planned bounce, and one headless frame with a ball in flight.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CupCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/Layers.h"
#include "gameplay/stage/Cup.h"
#include "gameplay/stage/Stage.h"
#include "gameplay/throwing/Ball.h"
#include "gameplay/throwing/BallController.h"
#include "gameplay/throwing/InputController.h"
#include "gameplay/trajectory/Hittables.h"
#include "gameplay/trajectory/PointBounds.h"
#include "tests/support/GameplayObjects.h"

namespace {

using namespace gameplay_testing;

struct SixCupStage {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Game");
    GameSettings settings;
    engine::di::Container container{nullptr, &scene};
    InputController* input = nullptr;
    BallController* launcher = nullptr;

    SixCupStage() {
        SetupGameScene(scene);
        input = &Make(scene, "Input", nullptr, {0, 0, 0}).AddComponent<InputController>();
        engine::GameObject& root = Make(scene, "Stage", nullptr, {0, 0, 0});
        root.SetActive(false);
        engine::GameObject& table =
            Make(scene, "Table", &root.transform(), {10, -0.25f, 0}, Layers::Table);
        table.AddComponent<phys::BoxCollider>().size = {24, 0.5f, 12};
        table.AddComponent<TableHittable>();
        auto& stage = root.AddComponent<Stage>();
        for (int i = 0; i < 6; ++i) {
            const glm::vec3 at{10.0f + 1.2f * (i % 3), 0, -1.2f + 1.2f * (i / 3) * 2};
            engine::GameObject& o = Make(scene, "Cup", &root.transform(), at, Layers::Cups);
            auto& walls = o.AddComponent<phys::CupCollider>();
            o.AddComponent<CupHittable>().targetAimPoint =
                &Make(scene, "Aim", &o.transform(), at + glm::vec3(0, 0.9f, 0)).transform();
            engine::GameObject& inside = Make(scene, "Trigger", &o.transform(),
                                              at + glm::vec3(0, 0.4f, 0), Layers::CupTriggers);
            auto& capsule = inside.AddComponent<phys::CapsuleCollider>();
            capsule.radius = 0.3f;
            capsule.height = 0.8f;
            capsule.isTrigger = true;
            auto& trigger = inside.AddComponent<HitCupTrigger>();
            trigger.effectedLayer = static_cast<int>(Layers::Bit(Layers::Ball));
            auto& cup = o.AddComponent<Cup>();
            cup.hitCupTrigger = &trigger;
            cup.cupCollider = &walls;
            cup.rootObject = &o;
            cup.cupRenderer = &o.AddComponent<engine::render::MeshRenderer>();
            stage.stageCups.emplace_back(&cup);
        }
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& o =
                Make(scene, "Obstacle", &root.transform(),
                     {6.0f + 3.0f * i, 0.75f, i % 2 ? 3.5f : -3.5f}, Layers::Obstacles);
            o.AddComponent<phys::BoxCollider>().size = {0.5f, 1.5f, 0.5f};
            stage.stageObstacles.emplace_back(&o.AddComponent<Obstacle>());
        }
        engine::GameObject& l = Make(scene, "Launcher", &root.transform(), {0, 0, 0});
        engine::GameObject& spawn = Make(scene, "Spawn", &l.transform(), {0, 1, 0});
        auto& bounds = l.AddComponent<PointBounds>();
        bounds.bounds = {{10, 0, 0}, {10, 1, 5}};
        bounds.spawnPoint = &spawn.transform();
        bounds.minRadius = 2;
        engine::GameObject& marker =
            Make(scene, "Marker", &l.transform(), {0, 0.3f, 0}, Layers::AimSpheres);
        marker.AddComponent<engine::render::MeshRenderer>();
        launcher = &l.AddComponent<BallController>();
        launcher->debugAimPoint = &marker.transform();
        launcher->aimBounds = &bounds;
        launcher->layerMask = static_cast<int>(Layers::LauncherMask);
        stage.ballController = launcher;

        container.Bind<GameSettings>().FromInstance(settings);
        container.Bind<InputController>().FromInstance(*input);
        container.BindFactory<Ball::Factory>().FromComponentInNewObject(
            [](engine::Scene& s, const engine::AssetPtr<engine::Template>&) -> engine::GameObject& {
                return MakeBall(s);
            });
        container.Build();
        root.SetActive(true);
        engine.Step(1.0f / 60.0f);
        launcher->OnDragStartedHandler({0.5f, 0.5f});
    }
};

// The drag event that aims at a point of the table: (x, 0, z) from the spawn.
glm::vec3 DragFor(float x, float z) {
    return {-z, 0, x};
}

// The last point must land on a cup's aim point (0.9 above the table).
void Preview(benchmark::State& state, glm::vec3 drag, size_t expectedPoints) {
    SixCupStage stage;
    stage.launcher->OnDragHandler(drag);
    const auto& points = stage.launcher->HitPoints();
    if (points.size() != expectedPoints || std::abs(points.back()->Position().y - 0.9f) > 1e-3f) {
        state.SkipWithError("the drag does not aim as intended");
        return;
    }
    int sinceFrame = 0;
    for (auto _ : state) {
        stage.launcher->OnDragHandler(drag);
        if (++sinceFrame == 256) {
            // Lets the frame free the replaced bounce markers, as frames would.
            state.PauseTiming();
            stage.engine.Step(1.0f / 60.0f);
            sinceFrame = 0;
            state.ResumeTiming();
        }
    }
}

void BM_AimPreviewStraightAtACup(benchmark::State& state) {
    Preview(state, DragFor(11.2f, 1.2f), 1);
}
BENCHMARK(BM_AimPreviewStraightAtACup)->Unit(benchmark::kMicrosecond);

void BM_AimPreviewWithABounce(benchmark::State& state) {
    Preview(state, DragFor(5.6f, 0.6f), 2);
}
BENCHMARK(BM_AimPreviewWithABounce)->Unit(benchmark::kMicrosecond);

void BM_FrameWithABallInFlight(benchmark::State& state) {
    SixCupStage stage;
    Ball& ball = *stage.launcher->ActiveBall();
    const glm::vec3 spawn{0, 1, 0};
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) {
            // Relaunched well before it lands, short of the cups.
            ball.SetStartPosition(spawn);
            ball.ThrowBall({5.0f, 9.0f, 0.4f});
        }
        stage.engine.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithABallInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
