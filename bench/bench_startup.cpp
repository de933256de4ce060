// The cold start as a player meets it: the program spawned as its own
// process, from `main` to the first frame (the splash overlay; drawn, in the
// window under Xvfb) and to the first frame with the Ui scene in, the game
// playable behind the overlay. The figures are the program's own
// (--startup-times), reported as counters in seconds: the median of the runs
// of each repetition.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/RealGame.h"

namespace {

struct Times {
    double firstFrame = 0.0, uiScene = 0.0;  // seconds
};

// Runs the program with `flags` and --startup-times on a fresh data folder and
// reads its figures; gives an error message or nothing.
std::string RunOnce(std::vector<std::string> flags, Times& times) {
    bench::DataFolder folder(std::filesystem::temp_directory_path());
    // The geolocation request goes to a loopback port where nothing listens.
    std::vector<std::string> args{CUPTOSS_BINARY,         "--startup-times", "--data-dir",
                                  folder.path().string(), "--geo-host",      "http://127.0.0.1:1"};
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, CUPTOSS_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    std::string err;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) err.append(buffer, n);
    ::close(pipe[0]);
    int status = -1;
    if (spawned == 0) ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the program failed: " + err;
    const size_t at = err.find("{\"first_frame_ms\"");
    if (at == std::string::npos) return "no start-up times in: " + err;
    const auto line = nlohmann::json::parse(err.substr(at, err.find('\n', at) - at));
    if (!line["first_frame_ms"].is_number() || !line["ui_scene_ms"].is_number())
        return "the run ended before the Ui scene was in: " + line.dump();
    times.firstFrame = line["first_frame_ms"].get<double>() / 1000.0;
    times.uiScene = line["ui_scene_ms"].get<double>() / 1000.0;
    return {};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void StartProcess(benchmark::State& state, const std::vector<std::string>& flags) {
    std::vector<double> first, ui;
    for (auto _ : state) {
        Times times;
        if (const std::string error = RunOnce(flags, times); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        first.push_back(times.firstFrame);
        ui.push_back(times.uiScene);
    }
    state.counters["first_frame"] = Median(first);
    state.counters["ui_scene"] = Median(ui);
}

void HeadlessStart(benchmark::State& state) {
    StartProcess(state, {"--headless", "--frames", "5"});
}
BENCHMARK(HeadlessStart)
    ->Name("Start/ProcessHeadlessToSplashAndUi")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void WindowedStart(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: scripts/bench runs this under Xvfb");
        return;
    }
    StartProcess(state, {"--frames", "5", "--window", "540x960"});
}
BENCHMARK(WindowedStart)
    ->Name("Start/ProcessWindowedToSplash")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
