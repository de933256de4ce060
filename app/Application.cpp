#include "app/Application.h"

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/GameAssets.h"
#include "app/GameScene.h"
#include "app/UiPresenter.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/window/WindowedLoop.h"
#include "engine/ui/UiSystem.h"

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

    int status = 0;
    engine::Engine engine;
    const GameAssets assets(engine, options.assetsDir);
    if (std::string why; !assets.CanPlay(why)) {
        err << "cuptoss: the content in " << assets.library().Root().string()
            << " cannot be played: " << why << "\n";
        engine.Shutdown();
        return CommandLine::kUsageErrorStatus;
    }
    if (std::string why; !assets.IsStage(options.stage, why)) {
        err << "cuptoss: --stage " << options.stage << ": " << why << "\n";
        engine.Shutdown();
        return CommandLine::kUsageErrorStatus;
    }
    engine.time().SetTargetFrameRate(60);
    engine.Get<UiPresenter>();
    GameScene::Register(engine, options.stage);
    engine.scenes().LoadScene(GameScene::kName);

    if (options.headless) {
        int frames = kDefaultHeadlessFrames;
        if (options.frames)
            frames = *options.frames;
        else
            err << "cuptoss: running headless for " << kDefaultHeadlessFrames
                << " frames (choose with --frames N)\n";
        RunHeadlessLoop(engine, frames);
    } else {
        engine::platform::WindowOptions window;
        if (options.window) window.size = *options.window;
        if (options.frames) window.frames = *options.frames;
        window.screenshotPath = options.screenshot.string();
        auto& ui = engine.Get<engine::ui::UiSystem>();
        window.onPointer = [&ui](const engine::PointerEvent& e) { ui.Dispatch(e); };
        window.onScreenSize = [&ui](glm::ivec2 pixels) { ui.SetScreenSize(glm::vec2(pixels)); };
        using engine::platform::WindowedResult;
        switch (engine::platform::RunWindowed(engine, window)) {
            case WindowedResult::Done:
                break;
            case WindowedResult::NoWindow:
            case WindowedResult::NoRenderer:
                err << "cuptoss: cannot open a window with OpenGL 3.3 (is there a display?); "
                       "run with --headless to play without one\n";
                status = 1;
                break;
            case WindowedResult::ScreenshotFailed:
                err << "cuptoss: the screenshot " << window.screenshotPath << " was not written\n";
                status = 1;
                break;
        }
    }

    engine.Shutdown();
    if (!preferences.Save()) {
        err << "cuptoss: could not save the preferences in " << folder->string() << "\n";
        return 1;
    }
    return status;
}

}  // namespace app
