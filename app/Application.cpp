#include "app/Application.h"

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"

namespace app {

int Application::RunHeadlessLoop(engine::Engine& engine, int frames) {
    int run = 0;
    while (run < frames && !engine.QuitRequested()) {
        engine.Step(kFrameSeconds);
        ++run;
    }
    return run;
}

int Application::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const CommandLine::Result parsed = CommandLine::Parse(args);
    if (!parsed.ok()) {
        err << "cuptoss: " << parsed.error << "\nRun 'cuptoss --help' to see the options.\n";
        return CommandLine::kUsageErrorStatus;
    }
    const Options& options = parsed.options;
    if (options.help) {
        out << CommandLine::Usage();
        return 0;
    }

    std::string error;
    const std::optional<std::filesystem::path> folder =
        engine::DataFolder::Prepare(options.dataDir, error);
    if (!folder) {
        err << "cuptoss: " << error << "\n";
        return 1;
    }
    engine::Preferences preferences(*folder);
    if (options.seed) engine::Random::Shared().Seed(*options.seed);

    engine::Engine engine;
    engine.scenes().CreateScene("Start");

    // There is no window yet, so every run is headless.
    int frames = kDefaultHeadlessFrames;
    if (options.frames) {
        frames = *options.frames;
    } else {
        err << "cuptoss: "
            << (options.headless ? "running headless"
                                 : "no window in this build; the game runs headless")
            << " for " << kDefaultHeadlessFrames << " frames (choose with --frames N)\n";
    }
    RunHeadlessLoop(engine, frames);

    engine.Shutdown();
    if (!preferences.Save()) {
        err << "cuptoss: could not save the preferences in " << folder->string() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace app
