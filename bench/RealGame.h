#pragma once
// The game as the program starts it headless, on the repository's assets and
// from an empty data folder: the content check, the levels read, the Game
// scene loaded and stepped until its first stage stands. The benchmarks of
// play measure on this rather than on stages built in code, so meshes, the
// camera, the HUD and the particles all take their part.
//
//   bench::RealGame game("Stages/Stage08");   // one stage, no level flow
//   game.engine.Step(bench::kFrame);
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameAssets.h"
#include "app/GameScene.h"
#include "app/PlatformInstaller.h"
#include "app/SingleStageRunner.h"
#include "app/UiPresenter.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/save/SaveSystemInstaller.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/di/DiSystem.h"
#include "engine/platform/Preferences.h"
#include "gameplay/levels/LevelController.h"
#include "gameplay/levels/LevelsContainer.h"
#include "gameplay/stage/Stage.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;

// An empty folder of its own under `parent`, removed with it.
class DataFolder {
public:
    explicit DataFolder(const std::filesystem::path& parent)
        : path_(parent / ("cuptoss-bench-" + std::to_string(::getpid()) + "-" +
                          std::to_string(counter_++))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~DataFolder() { std::filesystem::remove_all(path_); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    static inline std::atomic<int> counter_{0};
    std::filesystem::path path_;
};

class RealGame {
public:
    // `stage`: plays only that stage, again and again, without the level flow.
    // `addDrivers`: adds objects (drivers) to the scene before it wakes, so its
    // container injects them. `dataParent`: where the data folder (the
    // preferences store) is made; a tmpfs takes the cost of the flushed writes away.
    explicit RealGame(
        std::optional<std::string> stage = {}, std::function<void(engine::Scene&)> addDrivers = {},
        const std::filesystem::path& dataParent = std::filesystem::temp_directory_path())
        : folder_(dataParent), preferences_(folder_.path()) {
        engine::Random::Shared().Seed(1);
        auto& di = engine.Get<engine::di::DiSystem>();
        di.AddProjectInstaller<Installers::PlatformInstaller>(preferences_);
        // The level flow's coins are the wallet's, which the profile keeps.
        di.AddProjectInstaller<QuillonCommon::SaveSystem::SaveSystemInstaller>(folder_.path());
        di.AddProjectInstaller<QuillonCommon::UserProfile::UserProfileInstaller>();
        assets_ = std::make_unique<app::GameAssets>(engine, std::filesystem::path());
        if (std::string why; !assets_->CanPlay(!stage, why))
            throw std::runtime_error("the assets cannot be played: " + why);
        if (!stage)
            assets_->library().Load<Gameplay::LevelsContainer>(
                app::GameScene::kLevelsContainerPath);
        engine.Get<app::UiPresenter>();
        app::GameScene::Register(engine, std::move(stage), std::move(addDrivers));
        engine.scenes().LoadScene(app::GameScene::kName);
        for (int frame = 0; !CurrentStage(); ++frame) {
            if (frame == 10) throw std::runtime_error("no stage stands after ten frames");
            engine.Step(kFrame);
        }
    }
    ~RealGame() { engine.Shutdown(); }
    RealGame(const RealGame&) = delete;
    RealGame& operator=(const RealGame&) = delete;

    // The stage in play: the runner's, or the level's active one.
    Gameplay::Stage* CurrentStage() {
        if (auto* runner = engine.scenes().FindObjectOfType<app::SingleStageRunner>())
            return runner->CurrentStage();
        Gameplay::LevelController* level = Gameplay::LevelController::Instance.Get();
        if (!level || level->StagesCount() == 0) return nullptr;
        return level->CurrentStages().at(level->ActiveStage()).Get();
    }
    app::GameAssets& assets() const { return *assets_; }

    engine::Engine engine;

private:
    DataFolder folder_;
    engine::Preferences preferences_;
    std::unique_ptr<app::GameAssets> assets_;
};

// Wall-clock samples of one piece of work each, with their median and 99th
// percentile as counters (in seconds, as the goals read them).
class Samples {
public:
    // Runs `work` once and gives its wall time in seconds (for SetIterationTime).
    template <class Work>
    double Time(Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds_.push_back(seconds);
        return seconds;
    }
    size_t Count() const { return seconds_.size(); }
    // Counters `prefix`p50 and `prefix`p99.
    void Report(benchmark::State& state, const std::string& prefix = {}) {
        if (seconds_.empty()) return;
        std::sort(seconds_.begin(), seconds_.end());
        auto at = [&](double q) {
            return seconds_[static_cast<size_t>(q * (seconds_.size() - 1))];
        };
        state.counters[prefix + "p50"] = at(0.50);
        state.counters[prefix + "p99"] = at(0.99);
    }

private:
    std::vector<double> seconds_;
};

}  // namespace bench
