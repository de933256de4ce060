// The cost of one frame of the demo scene: headless (culling, sorting and
// building the frame, which the headless backend then ignores) and in a
// window drawn by OpenGL (under Xvfb, Mesa's software rasteriser). The
// windowed one needs a display and is skipped without one; scripts/bench
// runs under xvfb-run when DISPLAY is unset.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/window/Window.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void HeadlessDemoFrame(benchmark::State& state) {
    Engine engine;
    app::DemoScene::Build(engine.scenes().CreateScene("Start"));
    engine.StepFrames(2, kFrame);
    for (auto _ : state) engine.Step(kFrame);
    state.counters["draws"] = engine.Get<render::RenderSystem>().LastStats().opaqueDraws +
                              engine.Get<render::RenderSystem>().LastStats().transparentDraws;
}
BENCHMARK(HeadlessDemoFrame)->Name("Frame/DemoHeadless")->Unit(benchmark::kMicrosecond);

// Includes the swap, which waits for the rasteriser, so "Time" is the whole
// frame and "CPU" the main thread's share of it (the engine, the GL calls
// and the copy to the X server).
void WindowedDemoFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display; run under xvfb-run -a");
        return;
    }
    Log::SetEnabled(false);
    platform::Window window;
    platform::WindowOptions options;
    options.vsync = false;
    if (!window.Open(options)) {
        state.SkipWithError("cannot open a window");
        return;
    }
    {
        Engine engine;
        auto& render = engine.Get<render::RenderSystem>();
        render.SetBackend(std::make_unique<render::GlBackend>());
        render.SetScreenSize(window.DrawableSize());
        app::DemoScene::Build(engine.scenes().CreateScene("Start"));
        for (int i = 0; i < 3; ++i) {
            engine.Step(kFrame);
            window.Swap();
        }
        for (auto _ : state) {
            engine.Step(kFrame);
            window.Swap();
        }
        render.SetBackend(nullptr);
    }
    window.Close();
    Log::SetEnabled(true);
}
BENCHMARK(WindowedDemoFrame)
    ->Name("Frame/DemoWindowed540x960")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// The same with "CPU" summed over every thread, the rasteriser's included.
BENCHMARK(WindowedDemoFrame)
    ->Name("Frame/DemoWindowed540x960/AllThreads")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
