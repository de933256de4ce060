#pragma once
// The program from start to exit: flags, data folder, preferences, the
// engine and its frame loop, then shutdown and the final save. main() only
// hands it the arguments, so tests can run the whole program in-process.
#include <chrono>
#include <functional>
#include <ostream>
#include <span>
#include <string_view>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/platform/UrlOpener.h"

namespace app {

class Application {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // How long a run without a window and without --frames lasts.
    static constexpr int kDefaultHeadlessFrames = 600;
    // Levels the bot plays when a window was wanted but there is no display.
    static constexpr int kNoDisplayAutoplayLevels = 3;
    // The sound effects' folder in the assets (written by tools/make_sounds).
    static constexpr const char* kSoundsFolder = "Sounds";

    // Adds to the game's composition (installers, scenes) before the first scene loads.
    using Composer = std::function<void(engine::Engine&)>;

    // Runs with the arguments after the program name; gives the exit status:
    // 0 done, 1 the data folder or the final save failed, 2 a bad command line
    // or content, the data folder in use by another instance, or a type that
    // no installer binds. `started` is when the program began, for
    // --startup-times; `compose`, when given, runs once the game's own
    // installers and scenes are in place (tests add or replace theirs with it).
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                   std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now(),
                   const Composer& compose = {});

    // Steps the engine `frames` times on a clock of kFrameSeconds per frame,
    // ending early after a frame that asked to quit; `afterFrame` runs after
    // each. Gives the frames run.
    static int RunHeadlessLoop(engine::Engine& engine, int frames,
                               const std::function<void()>& afterFrame = {});

    // Whether an X11 or Wayland display is named in the environment.
    static bool HasDisplay();

    // How web addresses are opened: by the system for a person playing in the
    // window; recorded (for the state line) in headless, scripted and bot
    // runs, where a browser or store page opening would only be in the way.
    static engine::UrlOpener::Mode UrlOpening(const Options& options);
};

}  // namespace app
