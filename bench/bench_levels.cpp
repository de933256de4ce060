// The level flow on the game's own content: generating a five-stage level,
// the cost of one frame while the autoplay bot plays (p50 and p99 of every
// frame's wall time, as counters), and the resident memory after 50 and 500
// autoplayed levels.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameAssets.h"
#include "app/GameScene.h"
#include "app/PlatformInstaller.h"
#include "app/ResidentMemory.h"
#include "app/UiPresenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/DiSystem.h"
#include "engine/platform/Preferences.h"
#include "gameplay/levels/Generator.h"
#include "gameplay/levels/LevelController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game as the program runs it headless, from an empty data folder, with
// the bot added when `levels` is above 0.
class Game {
public:
    explicit Game(int levels)
        : folder_(std::filesystem::temp_directory_path() /
                  ("cuptoss-bench-" + std::to_string(::getpid()))),
          preferences_((std::filesystem::remove_all(folder_),
                        std::filesystem::create_directories(folder_), folder_)) {
        engine::Log::SetEnabled(false);
        engine::Random::Shared().Seed(1);
        engine.Get<engine::di::DiSystem>().AddProjectInstaller<Installers::PlatformInstaller>(
            preferences_);
        assets_ = std::make_unique<app::GameAssets>(engine, std::filesystem::path());
        engine.Get<app::UiPresenter>();
        app::GameScene::Register(engine, std::nullopt, [this, levels](engine::Scene& scene) {
            if (levels <= 0) return;
            auto& bot = scene.CreateObject("AutoPlayer").AddComponent<app::AutoPlayer>();
            bot.Configure(levels, out_, out_);
            bot_ = &bot;
        });
        engine.scenes().LoadScene(app::GameScene::kName);
        engine.Step(kFrame);
        engine.Step(kFrame);
    }
    ~Game() {
        engine.Shutdown();
        std::filesystem::remove_all(folder_);
    }

    app::AutoPlayer* Bot() const { return bot_.Get(); }
    // The level lines are dropped as they come, so they do not pile up in memory.
    void DropOutput() { out_.str({}); }

    engine::Engine engine;

private:
    std::filesystem::path folder_;
    engine::Preferences preferences_;
    std::unique_ptr<app::GameAssets> assets_;
    engine::Ref<app::AutoPlayer> bot_;
    std::ostringstream out_;
};

void BM_GenerateFiveStageLevel(benchmark::State& state) {
    Game game(0);
    Gameplay::Generator* generator = Gameplay::LevelController::Instance->generator.Get();
    const int level = 19;  // the twentieth authored level has five stages
    for (auto _ : state) {
        state.PauseTiming();
        generator->ClearGenerator();
        game.engine.Step(kFrame);  // the cleared stages go at the frame's end
        state.ResumeTiming();
        benchmark::DoNotOptimize(generator->GenerateLevel(level).size());
        generator->EnableStage(0);
    }
    state.counters["stages"] = static_cast<double>(generator->GeneratedStages().size());
}
BENCHMARK(BM_GenerateFiveStageLevel)->Unit(benchmark::kMicrosecond);

void BM_AutoplayFrame(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    std::vector<double> frames;
    for (auto _ : state) {
        Game game(levels);
        frames.clear();
        while (!game.Bot()->Finished()) {
            const auto start = std::chrono::steady_clock::now();
            game.engine.Step(kFrame);
            const auto end = std::chrono::steady_clock::now();
            frames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            game.DropOutput();
        }
    }
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) { return frames[static_cast<size_t>(q * (frames.size() - 1))]; };
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = frames.back();
}
BENCHMARK(BM_AutoplayFrame)->Arg(25)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MemoryOverAutoplayedLevels(benchmark::State& state) {
    int64_t after50 = 0, after500 = 0;
    for (auto _ : state) {
        Game game(500);
        while (!game.Bot()->Finished()) {
            game.engine.Step(kFrame);
            game.DropOutput();
            if (after50 == 0 && game.Bot()->LevelsCompleted() == 50) after50 = app::ResidentKilobytes();
        }
        after500 = app::ResidentKilobytes();
        if (game.Bot()->ExitStatus() != 0) state.SkipWithError("the bot gave a level up");
    }
    state.counters["rss_after_50_kb"] = static_cast<double>(after50);
    state.counters["rss_after_500_kb"] = static_cast<double>(after500);
    state.counters["growth_kb"] = static_cast<double>(after500 - after50);
}
BENCHMARK(BM_MemoryOverAutoplayedLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
