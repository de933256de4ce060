// One TweenManager update with 1,000 float tweens running.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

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

}  // namespace

BENCHMARK_MAIN();
