// Cost of the async scheduler per frame: many routines waiting a frame each,
// many timed waits that are not yet due, and starting short tasks.
#include <benchmark/benchmark.h>

#include "engine/async/Async.h"

using namespace engine;

namespace {

// Never finishes. Every resume adds one to the caller's counter, which must outlive the routine's
// last resume.
Task<> EveryFrame(int64_t* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

Task<> Sleeps() {
    // So long that the benchmark's frames of 1/60 second do not reach it, and each frame finds the
    // wait still pending.
    co_await Delay(1e9f);
}

Task<int> Leaf() {
    co_return 1;
}

// Three awaited leaves give a sum of 3, then one frame passes before the end.
Task<> Chain() {
    int sum = 0;
    for (int i = 0; i < 3; ++i) sum += co_await Leaf();
    co_await NextFrame();
    benchmark::DoNotOptimize(sum);
}

void BM_ResumeEveryFrame(benchmark::State& state) {
    Engine engine;
    int64_t ticks = 0;
    for (int i = 0; i < state.range(0); ++i) EveryFrame(&ticks).Forget();
    for (auto _ : state) engine.Step(1 / 60.f);
    // Counts the increments really made, not a computed total.
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_ResumeEveryFrame)->Arg(100)->Arg(1000)->Arg(10000);

void BM_PollWaitsNotDue(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) Sleeps().Forget();
    for (auto _ : state) engine.Step(1 / 60.f);
    // One item is one pending wait over one frame.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PollWaitsNotDue)->Arg(1000)->Arg(10000);

void BM_StartAndFinishTasks(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) Chain().Forget();
        engine.Step(1 / 60.f);
    }
    // Counts chains only: 100 of them also start 300 leaf tasks in each iteration.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_StartAndFinishTasks);

}  // namespace

BENCHMARK_MAIN();
