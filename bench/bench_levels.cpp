// The level flow on the game's own content: the headless start up to the
// first frame of play, the frame in which the player moves on to the next
// level (with the progress writes on the data folder's disk, and on a tmpfs
// that takes their flush away), the flushed progress write alone, generating
// a five-stage level, the cost of one frame while the autoplay bot plays (p50
// and p99 of every frame's wall time, as counters), and the resident memory
// after 50 and 500 autoplayed levels.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sstream>
#include <string_view>
#include <vector>

#include "app/Application.h"
#include "app/AutoPlayer.h"
#include "app/ResidentMemory.h"
#include "bench/RealGame.h"
#include "engine/di/Injectable.h"
#include "gameplay/levels/Generator.h"
#include "gameplay/levels/LevelController.h"
#include "gameplay/progress/PlayerProgressContainer.h"

namespace {

using bench::kFrame;

// The data folder's disk here, and a file system in memory beside it.
const std::filesystem::path kDisk = std::filesystem::temp_directory_path();
const std::filesystem::path kTmpfs = "/dev/shm";

void StartToFirstFrame(benchmark::State& state) {
    bench::Samples starts;
    for (auto _ : state) {
        std::optional<bench::RealGame> game;
        state.SetIterationTime(starts.Time([&] { game.emplace(); }));
    }
    starts.Report(state);
}
BENCHMARK(StartToFirstFrame)
    ->Name("Start/HeadlessColdStartToFirstFrame")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Times `run` once an iteration, each with a fresh data folder, made and
// removed untimed; `run` gives an error message or nothing.
template <class Run>
void RunInFreshDataFolders(benchmark::State& state, Run run) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<bench::DataFolder> folder(kDisk);
        const std::string dir = folder->path().string();
        state.ResumeTiming();
        const std::string error = run(dir);
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}

// The whole program in-process, as `cuptoss --headless --frames 1` runs:
// flags, data folder and its lock, the start, one frame, shutdown and the final save.
void HeadlessRunOfOneFrame(benchmark::State& state) {
    RunInFreshDataFolders(state, [](const std::string& dir) {
        // The geolocation request goes to a loopback port where nothing listens.
        const std::vector<std::string_view> args{
            "--headless", "--frames", "1", "--data-dir", dir, "--geo-host", "http://127.0.0.1:1"};
        std::ostringstream out, err;
        return app::Application::Run(args, out, err) == 0 ? std::string() : err.str();
    });
}
BENCHMARK(HeadlessRunOfOneFrame)
    ->Name("Start/HeadlessRunOfOneFrame")
    ->Unit(benchmark::kMillisecond);

// The program as a separate process, `cuptoss --headless --frames 1`: the
// loader and the libraries' start-up too, then the exit.
void ProcessHeadlessOneFrame(benchmark::State& state) {
    RunInFreshDataFolders(state, [](const std::string& dir) {
        std::vector<std::string> args{CUPTOSS_BINARY, "--geo-host", "http://127.0.0.1:1",
                                      "--headless",   "--frames",   "1",
                                      "--data-dir",   dir};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        int status = -1;
        if (::posix_spawn(&pid, CUPTOSS_BINARY, nullptr, nullptr, argv.data(), environ) == 0)
            ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0
                   ? std::string()
                   : std::string("the program did not run to its end");
    });
}
BENCHMARK(ProcessHeadlessOneFrame)
    ->Name("Start/ProcessHeadlessOneFrame")
    ->Unit(benchmark::kMillisecond);

// What the victory window does when the player moves on: pays the level's
// reward (one flushed progress write), then the next level (another one).
class VictoryStep final : public engine::Component, public engine::di::Injectable<VictoryStep> {
public:
    void Construct(Gameplay::ILevelControllable& level,
                   Gameplay::PlayerProgressContainer& progress) {
        level_ = &level;
        progress_ = &progress;
    }
    void MoveOn() {
        progress_->Progress().AddCoins(level_->Reward());
        level_->NextLevel();
    }

private:
    Gameplay::ILevelControllable* level_ = nullptr;
    Gameplay::PlayerProgressContainer* progress_ = nullptr;
};

// The frame of the move to the next level, round the authored levels: once
// the last one is reached the progress is reset (untimed) and the round
// starts again. The frame after it (where the new stage's components start)
// is reported beside it.
void LevelChangeFrame(benchmark::State& state, const std::filesystem::path& dataParent) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dataParent, ec)) {
        state.SkipWithError("no such folder for the data");
        return;
    }
    VictoryStep* victory = nullptr;
    auto addVictoryStep = [&victory](engine::Scene& scene) {
        victory = &scene.CreateObject("VictoryStep").AddComponent<VictoryStep>();
    };
    bench::RealGame game({}, addVictoryStep, dataParent);
    Gameplay::LevelController& level = *Gameplay::LevelController::Instance;
    const int lastAuthored = level.generator->levelsContainer->PregeneratedLevelsCount() - 1;
    bench::Samples changes, following;
    for (auto _ : state) {
        state.SetIterationTime(changes.Time([&] {
            victory->MoveOn();
            game.engine.Step(kFrame);
        }));
        following.Time([&] { game.engine.Step(kFrame); });
        if (level.Level() >= lastAuthored) level.ClearProgress();
    }
    changes.Report(state);
    following.Report(state, "next_frame_");
}

void LevelChangeFrame(benchmark::State& state) {
    LevelChangeFrame(state, kDisk);
}
// Three rounds of the authored levels' changes.
BENCHMARK(LevelChangeFrame)
    ->Name("Levels/LevelChangeFrame")
    ->UseManualTime()
    ->Iterations(57)
    ->Unit(benchmark::kMillisecond);

void LevelChangeFrameWithoutWriteFlush(benchmark::State& state) {
    LevelChangeFrame(state, kTmpfs);
}
BENCHMARK(LevelChangeFrameWithoutWriteFlush)
    ->Name("Levels/LevelChangeFrameWithoutWriteFlush")
    ->UseManualTime()
    ->Iterations(57)
    ->Unit(benchmark::kMillisecond);

// One change of the progress record: its text rewritten and flushed to disk.
void ProgressWrite(benchmark::State& state) {
    bench::DataFolder folder(kDisk);
    engine::Preferences preferences(folder.path());
    Gameplay::PlayerProgressContainer container(preferences);
    Gameplay::PlayerProgress& progress = container.Progress();
    for (auto _ : state) progress.AddCoins(1);
}
BENCHMARK(ProgressWrite)->Name("Levels/ProgressWrite")->Unit(benchmark::kMillisecond);

void GenerateFiveStageLevel(benchmark::State& state) {
    bench::RealGame game;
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
BENCHMARK(GenerateFiveStageLevel)
    ->Name("Levels/GenerateFiveStageLevel")
    ->Unit(benchmark::kMicrosecond);

// The game with the bot playing `levels` levels; its level lines are dropped
// as they come, so they do not pile up in memory.
class AutoplayedGame {
public:
    explicit AutoplayedGame(int levels)
        : game({}, [this, levels](engine::Scene& scene) {
              bot = &scene.CreateObject("AutoPlayer").AddComponent<app::AutoPlayer>();
              bot->Configure(levels, out_, out_);
          }) {}
    bool Step() {
        if (bot->Finished()) return false;
        game.engine.Step(kFrame);
        out_.str({});
        return true;
    }

    app::AutoPlayer* bot = nullptr;
    std::ostringstream out_;
    bench::RealGame game;
};

void AutoplayFrame(benchmark::State& state) {
    bench::Samples frames;
    for (auto _ : state) {
        AutoplayedGame game(static_cast<int>(state.range(0)));
        while (!game.bot->Finished()) frames.Time([&] { game.Step(); });
    }
    frames.Report(state);
    state.counters["frames"] = static_cast<double>(frames.Count());
}
BENCHMARK(AutoplayFrame)
    ->Name("Levels/AutoplayFrame")
    ->Arg(25)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void MemoryOverAutoplayedLevels(benchmark::State& state) {
    int64_t after50 = 0, after500 = 0;
    for (auto _ : state) {
        AutoplayedGame game(500);
        while (game.Step())
            if (after50 == 0 && game.bot->LevelsCompleted() == 50)
                after50 = app::ResidentKilobytes();
        after500 = app::ResidentKilobytes();
        if (game.bot->ExitStatus() != 0) state.SkipWithError("the bot gave a level up");
    }
    state.counters["rss_after_50_kb"] = static_cast<double>(after50);
    state.counters["rss_after_500_kb"] = static_cast<double>(after500);
    state.counters["growth_kb"] = static_cast<double>(after500 - after50);
}
// Long (500 levels), and its figures are not timings: one repetition is enough.
BENCHMARK(MemoryOverAutoplayedLevels)
    ->Name("Levels/MemoryOverAutoplayedLevels")
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
