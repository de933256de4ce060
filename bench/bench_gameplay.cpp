// The throw as a player feels it, on the game's own content: the Game scene
// built from assets/ playing the six-cup Stage08 (its table, cups, obstacles,
// camera, HUD and particles). The aim preview for one drag event, straight at
// a cup and with a planned bounce off the table (the launcher's own work), and
// one headless frame with a ball in flight, with warm caches and with every
// cache evicted before each frame (p50 and p99 of the frames as counters).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "bench/RealGame.h"
#include "gameplay/stage/Cup.h"
#include "gameplay/throwing/BallController.h"
#include "gameplay/throwing/GameSettings.h"
#include "gameplay/trajectory/Hittables.h"
#include "gameplay/trajectory/Trajectory.h"

namespace {

using Gameplay::BallController;

constexpr const char* kSixCupStage = "Stages/Stage08";
// How close the previewed marker must sit to a cup's aim point to be snapped onto it.
constexpr float kSnap = 1e-3f;
constexpr float kSnapDepth = 0.05f;

struct Drag {
    glm::vec3 event;    // what the input controller hands the launcher
    glm::vec3 landing;  // where the first arc of the preview ends
    size_t points = 0;  // markers the preview shows
};

class SixCupStage {
public:
    SixCupStage() : launcher(*game.CurrentStage()->ballController) {
        for (auto* cup :
             game.CurrentStage()->gameObject().GetComponentsInChildren<Gameplay::CupHittable>())
            if (engine::Transform* aim = cup->targetAimPoint.Get())
                aimPoints.push_back(aim->Position());
        launcher.OnDragStartedHandler({0.5f, 0.25f});
    }

    // The first drag whose preview ends snapped onto a cup's aim point after
    // `bounces` bounces off the table, trying the cups in turn.
    std::optional<Drag> FindDrag(int bounces) {
        const glm::vec3 spawn = launcher.aimBounds->SpawnPoint();
        for (const glm::vec3& aim : aimPoints) {
            // A bounce mirrors the aim about the table point, so half-way lands on the cup.
            const glm::vec3 target = bounces == 0 ? aim : 0.5f * (spawn + aim);
            const glm::vec3 event{spawn.z - target.z, 0.0f, target.x - spawn.x};
            launcher.OnDragHandler(event);
            const auto& points = launcher.HitPoints();
            const glm::vec3 last = points.back()->Position();
            const bool snapped = std::abs(last.x - aim.x) < kSnap &&
                                 std::abs(last.y - aim.y) < kSnap &&
                                 std::abs(last.z - aim.z) < kSnapDepth;
            if (snapped && points.size() == static_cast<size_t>(bounces) + 1)
                return Drag{event, points.front()->Position(), points.size()};
        }
        return std::nullopt;
    }

    bench::RealGame game{kSixCupStage};
    BallController& launcher;
    std::vector<glm::vec3> aimPoints;
};

void Preview(benchmark::State& state, int bounces) {
    SixCupStage stage;
    const std::optional<Drag> drag = stage.FindDrag(bounces);
    if (!drag) {
        state.SkipWithError("no drag on the stage aims as intended");
        return;
    }
    int sinceFrame = 0;
    for (auto _ : state) {
        stage.launcher.OnDragHandler(drag->event);
        if (++sinceFrame == 256) {
            // Lets a frame free the replaced bounce markers, as frames would.
            state.PauseTiming();
            stage.game.engine.Step(bench::kFrame);
            sinceFrame = 0;
            state.ResumeTiming();
        }
    }
    state.counters["markers"] = static_cast<double>(stage.launcher.HitPoints().size());
}

void AimPreviewStraightAtACup(benchmark::State& state) {
    Preview(state, 0);
}
BENCHMARK(AimPreviewStraightAtACup)
    ->Name("Gameplay/AimPreviewStraightAtACup")
    ->Unit(benchmark::kMicrosecond);

void AimPreviewWithABounce(benchmark::State& state) {
    Preview(state, 1);
}
BENCHMARK(AimPreviewWithABounce)
    ->Name("Gameplay/AimPreviewWithABounce")
    ->Unit(benchmark::kMicrosecond);

// Writes over a buffer twice the size of the last-level cache (32 MiB here),
// so the frame after it finds none of its data in any cache.
class CacheEvictor {
public:
    void Evict() {
        for (size_t i = 0; i < lines_.size(); i += kLine / sizeof(uint64_t)) ++lines_[i];
        benchmark::ClobberMemory();
    }

private:
    static constexpr size_t kLine = 64;
    std::vector<uint64_t> lines_ = std::vector<uint64_t>(64u * 1024 * 1024 / sizeof(uint64_t));
};

// Frames of Stage08 with the active ball thrown at the table point of the
// bounce preview (a clear arc) and thrown again before it comes down.
void FrameWithABallInFlight(benchmark::State& state, CacheEvictor* evictor) {
    SixCupStage stage;
    const std::optional<Drag> drag = stage.FindDrag(1);
    Gameplay::Ball* ball = stage.launcher.ActiveBall();
    if (!drag || !ball) {
        state.SkipWithError("no ball to throw along a clear arc");
        return;
    }
    const glm::vec3 spawn = ball->transform().Position();
    const float k = stage.game.assets()
                        .library()
                        .Load<Gameplay::GameSettings>("Settings/GameSettings")
                        ->ThrowAngleCoefficient;
    const glm::vec3 velocity = Gameplay::Trajectory::CalculateVelocity(spawn, drag->landing, k);
    auto throwBall = [&] {
        ball->SetStartPosition(spawn);
        ball->ThrowBall(velocity);
    };
    // Frames until the ball comes down to its landing point, to throw it again at two thirds of
    // them.
    throwBall();
    int flight = 0;
    while (flight < 600 &&
           ball->transform().Position().y > drag->landing.y + 2.0f * ball->Radius()) {
        stage.game.engine.Step(bench::kFrame);
        ++flight;
    }
    const int rethrowEvery = std::max(1, flight * 2 / 3);
    throwBall();

    bench::Samples frames;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % rethrowEvery == 0) throwBall();
        if (evictor) evictor->Evict();
        state.SetIterationTime(frames.Time([&] { stage.game.engine.Step(bench::kFrame); }));
    }
    frames.Report(state);
    state.counters["flight_frames"] = flight;
}

void FrameRealStageBallInFlight(benchmark::State& state) {
    FrameWithABallInFlight(state, nullptr);
}
BENCHMARK(FrameRealStageBallInFlight)
    ->Name("Gameplay/FrameRealStageBallInFlight")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void FrameRealStageBallInFlightCacheCold(benchmark::State& state) {
    CacheEvictor evictor;
    FrameWithABallInFlight(state, &evictor);
}
// Each frame costs an eviction too, so the frames are counted rather than timed out.
BENCHMARK(FrameRealStageBallInFlightCacheCold)
    ->Name("Gameplay/FrameRealStageBallInFlightCacheCold")
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
