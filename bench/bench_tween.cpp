// One TweenManager update with 1,000 float tweens running, and one animator
// pass with 100 animators playing three-track clips.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Animator.h"
#include "engine/tween/AnimatorSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiComponents.h"

namespace {

void BM_UpdateThousandFloatTweens(benchmark::State& state) {
    engine::Engine engine;
    engine::TweenManager& tweens = engine.Get<engine::TweenManager>();
    std::vector<float> values(1000, 0.0f);
    for (float& v : values)
        tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1e9f)
            .SetEase(engine::Ease::OutQuad);
    engine.Step(1.0f / 60.0f);  // starts them and sets the frame's delta
    for (auto _ : state) {
        tweens.Update();
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_UpdateThousandFloatTweens);

// A window's looping pulse: its panel's scale x and y and its group opacity,
// on curves of four keys each.
engine::AnimatorController Pulse() {
    auto curve = [](float a, float b) {
        return engine::AnimationCurve(
            {{0.0f, a, 0.0f, 0.0f}, {0.3f, b, 0.0f, 0.0f}, {0.6f, a, 0.0f, 0.0f}, {1.0f, b, 0, 0}});
    };
    engine::AnimatorController c;
    c.states = {{"pulse", ""}};
    c.clips = {{"pulse",
                true,
                {{"Panel", "localScale.x", curve(1.0f, 1.2f)},
                 {"Panel", "localScale.y", curve(1.0f, 0.9f)},
                 {"Panel", "alpha", curve(1.0f, 0.5f)}}}};
    return c;
}

void AnimatorsPlayingThreeTrackClips(benchmark::State& state) {
    engine::ComponentRegistry registry;
    engine::ui::RegisterComponents(registry);  // the UI's animated properties
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Ui");
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& window = scene.CreateObject("Window" + std::to_string(i));
        scene.CreateObject("Panel", &window.transform()).AddComponent<engine::ui::CanvasGroup>();
        auto& animator = window.AddComponent<engine::Animator>();
        animator.SetController(Pulse());
        animator.Play("pulse");
    }
    engine.Step(1.0f / 60.0f);  // the first step, which also sets the frame's delta
    auto& animators = engine.Get<engine::AnimatorSystem>();
    for (auto _ : state) {
        animators.Update();
        benchmark::ClobberMemory();
    }
    state.counters["running"] = static_cast<double>(animators.RunningCount());
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(AnimatorsPlayingThreeTrackClips)->Name("Animator/HundredPlayingThreeTrackClips");

}  // namespace

BENCHMARK_MAIN();
