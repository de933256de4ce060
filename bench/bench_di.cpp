// Cost of asking the container for things it has already made: a single in
// the container itself, one found through two parents (a Ui scene looking
// up a project service), and an interface served by a class bound with it.
#include <benchmark/benchmark.h>

#include "engine/di/Container.h"

namespace {

namespace di = engine::di;

struct Service {
    int value = 1;
};
struct IService {
    virtual ~IService() = default;
    virtual int Value() const = 0;
};
struct Impl : IService {
    int Value() const override { return 2; }
};
// A container with some unrelated bindings, as a real scene's would have.
template <int N>
struct Filler {};

template <int... N>
void BindFillers(di::Container& c, std::integer_sequence<int, N...>) {
    (c.Bind<Filler<N>>().AsSingle(), ...);
}

void BM_ResolveSingle(benchmark::State& state) {
    di::Container c;
    BindFillers(c, std::make_integer_sequence<int, 32>{});
    c.Bind<Service>().AsSingle();
    c.Build();
    c.Resolve<Service>();
    for (auto _ : state) benchmark::DoNotOptimize(&c.Resolve<Service>());
}
BENCHMARK(BM_ResolveSingle);

void BM_ResolveSingleThroughTwoParents(benchmark::State& state) {
    di::Container project;
    project.Bind<Service>().AsSingle();
    project.Build();
    di::Container game(&project);
    BindFillers(game, std::make_integer_sequence<int, 32>{});
    game.Build();
    di::Container ui(&game);
    ui.Build();
    ui.Resolve<Service>();
    for (auto _ : state) benchmark::DoNotOptimize(&ui.Resolve<Service>());
}
BENCHMARK(BM_ResolveSingleThroughTwoParents);

void BM_ResolveInterface(benchmark::State& state) {
    di::Container c;
    c.Bind<IService, Impl>().To<Impl>().AsSingle();
    c.Build();
    c.Resolve<IService>();
    for (auto _ : state) benchmark::DoNotOptimize(&c.Resolve<IService>());
}
BENCHMARK(BM_ResolveInterface);

}  // namespace

BENCHMARK_MAIN();
