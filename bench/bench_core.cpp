// Per-frame cost of the engine core: objects that do no per-frame work must
// cost (close to) nothing; components that do pay one virtual call each.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/events/Event.h"

using namespace engine;

namespace {

struct Inert : Component {
    int value = 0;
};

struct Ticking : Component {
    int frames = 0;
    void Update() override { benchmark::DoNotOptimize(++frames); }
};

template <class C>
void FrameWithObjects(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Bench");
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("o").AddComponent<C>();
    engine.Step(0.0f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK(FrameWithObjects<Inert>)->Arg(0)->Arg(1000)->Name("Frame/ObjectsWithoutPerFrameWork");
BENCHMARK(FrameWithObjects<Ticking>)->Arg(1000)->Name("Frame/ComponentsWithUpdate");

struct Subscriber {
    int hits = 0;
    void OnEvent(int v) { hits += v; }
};

void RaiseEventWithTenSubscribers(benchmark::State& state) {
    Event<int> e;
    Subscriber subs[10];
    for (auto& s : subs) e.Subscribe(&s, &Subscriber::OnEvent);
    for (auto _ : state) e.Raise(1);
    benchmark::DoNotOptimize(subs[9].hits);
}
BENCHMARK(RaiseEventWithTenSubscribers)->Name("Event/RaiseTenSubscribers");

}  // namespace

BENCHMARK_MAIN();
