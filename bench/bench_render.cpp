// The cost of one frame: of the demo scene headless (culling, sorting and
// building the frame, which the headless backend then ignores), and of the
// game's own Game scene from assets/ in a 540 x 960 window drawn by OpenGL
// (under Xvfb, Mesa's software rasteriser): the level flow on its first
// level, and the six-cup stage played alone as `--stage` does. The windowed
// ones need a display and are skipped without one; scripts/bench runs under
// xvfb-run when DISPLAY is unset. Last, encoding a 540 x 960 screenshot.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/DemoScene.h"
#include "app/GameAssets.h"
#include "app/GameScene.h"
#include "app/PlatformInstaller.h"
#include "app/UiPresenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/DiSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/window/Window.h"
#include "engine/render/GlBackend.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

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

// The Game scene as the program sets it up, with its progress in a fresh
// folder of its own; `stage` empty plays the levels.
class GameScene {
  public:
    explicit GameScene(const std::optional<std::string>& stage)
        : folder_(std::filesystem::temp_directory_path() /
                  ("cuptoss-bench-render-" + std::to_string(::getpid()))),
          preferences_((std::filesystem::remove_all(folder_),
                        std::filesystem::create_directories(folder_), folder_)) {
        Random::Shared().Seed(1);
        engine.Get<di::DiSystem>().AddProjectInstaller<Installers::PlatformInstaller>(preferences_);
        assets_ = std::make_unique<app::GameAssets>(engine, std::filesystem::path());
        engine.Get<app::UiPresenter>();
        app::GameScene::Register(engine, stage);
        engine.scenes().LoadScene(app::GameScene::kName);
    }
    ~GameScene() {
        engine.Shutdown();
        std::filesystem::remove_all(folder_);
    }

    Engine engine;

  private:
    std::filesystem::path folder_;
    Preferences preferences_;
    std::unique_ptr<app::GameAssets> assets_;
};

// Includes the swap, which waits for the rasteriser, so "Time" is the whole
// frame and "CPU" the main thread's share of it (the engine, the GL calls
// and the copy to the X server). The scene settles for a second first, so
// the stage has come in and the ball waits on the launcher.
void WindowedGameFrame(benchmark::State& state, std::optional<std::string> stage) {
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
        Log::SetEnabled(true);
        return;
    }
    {
        GameScene game(stage);
        Engine& engine = game.engine;
        auto& render = engine.Get<render::RenderSystem>();
        render.SetBackend(std::make_unique<render::GlBackend>());
        render.SetScreenSize(window.DrawableSize());
        engine.Get<ui::UiSystem>().SetScreenSize(glm::vec2(window.DrawableSize()));
        for (int i = 0; i < 60; ++i) {
            engine.Step(kFrame);
            window.Swap();
        }
        int shadowPasses = 0;
        for (auto _ : state) {
            engine.Step(kFrame);
            window.Swap();
            shadowPasses += render.LastStats().shadowPasses;
        }
        state.counters["shadowPasses"] =
            benchmark::Counter(shadowPasses, benchmark::Counter::kAvgIterations);
        state.counters["draws"] =
            render.LastStats().opaqueDraws + render.LastStats().transparentDraws;
        render.SetBackend(nullptr);
    }
    window.Close();
    Log::SetEnabled(true);
}
BENCHMARK_CAPTURE(WindowedGameFrame, Levels, std::nullopt)
    ->Name("Frame/GameWindowed540x960/Stage01")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedGameFrame, Stage08, std::string("Stages/Stage08"))
    ->Name("Frame/GameWindowed540x960/Stage08")
    ->Unit(benchmark::kMillisecond);
// The same with "CPU" summed over every thread, the rasteriser's included.
BENCHMARK_CAPTURE(WindowedGameFrame, Stage08AllThreads, std::string("Stages/Stage08"))
    ->Name("Frame/GameWindowed540x960/Stage08/AllThreads")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// A picture as busy as a frame of the game: a sky gradient over a table
// with some noise, so the encoder cannot shrink it to nothing.
render::Image BusyFrame(int width, int height) {
    render::Image image(width, height);
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            uint8_t* p = image.At(x, y);
            const bool table = y > height / 2;
            p[0] = static_cast<uint8_t>((table ? 35 : 120 + y / 8) + (noise >> 30));
            p[1] = static_cast<uint8_t>((table ? 120 : 160 + y / 10) + (noise >> 30));
            p[2] = static_cast<uint8_t>((table ? 74 : 230 - y / 20) + (noise >> 30));
            p[3] = 255;
        }
    return image;
}

void EncodeScreenshot(benchmark::State& state) {
    const render::Image frame = BusyFrame(540, 960);
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("cuptoss-bench-shot-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    for (auto _ : state)
        if (!render::WritePng(frame, path)) state.SkipWithError("the screenshot was not written");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(EncodeScreenshot)->Name("Screenshot/Encode540x960")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
