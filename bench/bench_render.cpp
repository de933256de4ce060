// The cost of one frame: of the demo scene headless (culling, sorting and
// building the frame, which the headless backend then ignores), and of the
// game's own Game scene from assets/ in a 540 x 960 window drawn by OpenGL
// (under Xvfb, Mesa's software rasteriser): the level flow on its first
// level, and the six-cup stage played alone as `--stage` does. The windowed
// ones need a display and are skipped without one; scripts/bench runs under
// xvfb-run when DISPLAY is unset. Last, writing a screenshot of such a frame.
// Beside them, drawing the procedural surface pictures.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/AutoPlayer.h"
#include "app/DemoScene.h"
#include "app/GameAssets.h"
#include "app/GameScene.h"
#include "app/PlatformInstaller.h"
#include "app/UiPresenter.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/save/SaveSystemInstaller.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/DiSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/window/Screenshot.h"
#include "engine/platform/window/Window.h"
#include "engine/render/GlBackend.h"
#include "engine/render/PngFile.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBotLevels = 1000;  // more than a run of the benchmark plays

void HeadlessDemoFrame(benchmark::State& state) {
    Engine engine;
    app::DemoScene::Build(engine.scenes().CreateScene("Start"));
    engine.StepFrames(2, kFrame);
    for (auto _ : state) engine.Step(kFrame);
    state.counters["draws"] = engine.Get<render::RenderSystem>().LastStats().opaqueDraws +
                              engine.Get<render::RenderSystem>().LastStats().transparentDraws;
}
BENCHMARK(HeadlessDemoFrame)->Name("Frame/DemoHeadless")->Unit(benchmark::kMicrosecond);

// The surface pictures drawn in code: paid once per process, when the content
// that names them loads, headless runs included.
void DrawProceduralTextures(benchmark::State& state) {
    for (auto _ : state)
        for (std::string_view name : render::ProceduralTextures::Names())
            benchmark::DoNotOptimize(render::ProceduralTextures::Draw(name));
}
BENCHMARK(DrawProceduralTextures)
    ->Name("Textures/DrawAllProcedural")
    ->Unit(benchmark::kMillisecond);

// The Game scene as the program sets it up, with its progress in a fresh
// folder of its own; `stage` empty plays the levels.
class GameScene {
public:
    // With `bot`, the autoplay bot plays the levels as `--autoplay` does.
    GameScene(const std::optional<std::string>& stage, bool bot)
        : folder_(std::filesystem::temp_directory_path() /
                  ("cuptoss-bench-render-" + std::to_string(::getpid()))),
          preferences_((std::filesystem::remove_all(folder_),
                        std::filesystem::create_directories(folder_), folder_)) {
        Random::Shared().Seed(1);
        engine.Get<di::DiSystem>().AddProjectInstaller<Installers::PlatformInstaller>(preferences_);
        // The level flow's coins are the wallet's, which the profile keeps.
        engine.Get<di::DiSystem>()
            .AddProjectInstaller<QuillonCommon::SaveSystem::SaveSystemInstaller>(folder_);
        engine.Get<di::DiSystem>()
            .AddProjectInstaller<QuillonCommon::UserProfile::UserProfileInstaller>();
        assets_ = std::make_unique<app::GameAssets>(engine, std::filesystem::path());
        engine.Get<app::UiPresenter>();
        app::GameScene::Register(engine, stage, [this, bot](Scene& scene) {
            if (!bot) return;
            scene.CreateObject("AutoPlayer")
                .AddComponent<app::AutoPlayer>()
                .Configure(kBotLevels, botOutput_, botOutput_);
        });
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
    std::ostringstream botOutput_;
};

// A 540 x 960 window drawing the Game scene, settled for a second so the
// stage has come in and the ball waits on the launcher. Skips `state`
// when there is no display or window.
class GameWindow {
public:
    GameWindow(benchmark::State& state, const std::optional<std::string>& stage, bool bot = false) {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            state.SkipWithError("no display; run under xvfb-run -a");
            return;
        }
        Log::SetEnabled(false);
        platform::WindowOptions options;
        options.vsync = false;
        if (!window_.Open(options)) {
            state.SkipWithError("cannot open a window");
            return;
        }
        game_ = std::make_unique<GameScene>(stage, bot);
        render().SetBackend(std::make_unique<render::GlBackend>());
        render().SetScreenSize(window_.DrawableSize());
        game_->engine.Get<ui::UiSystem>().SetScreenSize(glm::vec2(window_.DrawableSize()));
        for (int i = 0; i < 60; ++i) Frame();
    }
    ~GameWindow() {
        if (game_) render().SetBackend(nullptr);  // the GL objects go before the context
        game_.reset();
        window_.Close();
        Log::SetEnabled(true);
    }

    bool Ok() const { return game_ != nullptr; }
    render::RenderSystem& render() { return game_->engine.Get<render::RenderSystem>(); }
    void Frame() {
        game_->engine.Step(kFrame);
        window_.Swap();
    }

private:
    platform::Window window_;
    std::unique_ptr<GameScene> game_;
};

// Includes the swap, which waits for the rasteriser, so "Time" is the whole
// frame and "CPU" the main thread's share of it (the engine, the GL calls
// and the copy to the X server). "shadowPasses" is the share of frames that
// drew the shadow map.
void WindowedGameFrame(benchmark::State& state, std::optional<std::string> stage, bool bot) {
    GameWindow window(state, stage, bot);
    if (!window.Ok()) return;
    int shadowPasses = 0;
    for (auto _ : state) {
        window.Frame();
        shadowPasses += window.render().LastStats().shadowPasses;
    }
    const render::FrameStats& stats = window.render().LastStats();
    state.counters["shadowPasses"] =
        benchmark::Counter(shadowPasses, benchmark::Counter::kAvgIterations);
    state.counters["draws"] = stats.opaqueDraws + stats.transparentDraws;
}
BENCHMARK_CAPTURE(WindowedGameFrame, Levels, std::nullopt, false)
    ->Name("Frame/GameWindowed540x960/Stage01")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedGameFrame, Stage08, std::string("Stages/Stage08"), false)
    ->Name("Frame/GameWindowed540x960/Stage08")
    ->Unit(benchmark::kMillisecond);
// The bot throwing, balls flying and cups going: the frames that move casters.
BENCHMARK_CAPTURE(WindowedGameFrame, Autoplay, std::nullopt, true)
    ->Name("Frame/GameWindowed540x960/Autoplay")
    ->Unit(benchmark::kMillisecond);
// The same with "CPU" summed over every thread, the rasteriser's included.
BENCHMARK_CAPTURE(WindowedGameFrame, Stage08AllThreads, std::string("Stages/Stage08"), false)
    ->Name("Frame/GameWindowed540x960/Stage08/AllThreads")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

std::string ShotPath() {
    return (std::filesystem::temp_directory_path() /
            ("cuptoss-bench-shot-" + std::to_string(::getpid()) + ".png"))
        .string();
}

// Writing a drawn frame of the six-cup stage as a PNG file: "Encode" from
// pixels already read back, "Whole" with the read-back from the window.
void EncodeScreenshot(benchmark::State& state) {
    GameWindow window(state, std::string("Stages/Stage08"));
    render::Image frame;
    if (!window.Ok()) return;
    if (!window.render().backend().ReadPixels(frame)) {
        state.SkipWithError("the frame could not be read back");
        return;
    }
    const std::string path = ShotPath();
    for (auto _ : state)
        if (!render::WritePng(frame, path)) state.SkipWithError("the screenshot was not written");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(EncodeScreenshot)->Name("Screenshot/Encode540x960")->Unit(benchmark::kMillisecond);

void WholeScreenshot(benchmark::State& state) {
    GameWindow window(state, std::string("Stages/Stage08"));
    if (!window.Ok()) return;
    const std::string path = ShotPath();
    for (auto _ : state)
        if (!platform::WriteScreenshot(window.render(), path))
            state.SkipWithError("the screenshot was not written");
    std::filesystem::remove(path);
}
BENCHMARK(WholeScreenshot)->Name("Screenshot/Whole540x960")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
