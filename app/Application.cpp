/*
 * Takes a run from its arguments to its exit status. Run first settles the arguments, the data
 * folder and the script, then creates the engine, checks the content, registers installers and
 * scenes, and only then loads the splash and enters the headless or windowed loop. A driver, bot
 * or script, reports through one callback that fills driverStatus, which decides the exit status
 * after the loop. Installers and callbacks hold references to locals of Run, so the order in which
 * those are declared matters.
 */
#include "app/Application.h"

#include <SDL.h>

#include <cstdlib>

#include <climits>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/AdsDebugActions.h"
#include "app/AutoPlayer.h"
#include "app/CoinFlightDebugAction.h"
#include "app/CommandLine.h"
#include "app/FrameTimes.h"
#include "app/GameAssets.h"
#include "app/GameScene.h"
#include "app/InterruptedWrites.h"
#include "app/PlatformInstaller.h"
#include "app/ProjectMonoInstaller.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/ScriptWindow.h"
#include "app/ServiceSettings.h"
#include "app/ServiceWindowsDebugActions.h"
#include "app/ServicesInstaller.h"
#include "app/SettingsInstaller.h"
#include "app/SkinsInstaller.h"
#include "app/StartScenes.h"
#include "app/StartupTimes.h"
#include "app/UiPresenter.h"
#include "app/UiScene.h"
#include "common/crosspromo/CrossPromoInstaller.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/save/SaveSystemInstaller.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSwitch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/CompositionError.h"
#include "engine/di/DiSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/window/WindowedLoop.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/debug/DebugOptions.h"
#include "gameplay/levels/LevelsContainer.h"
#include "sdk/debugconsole/DebugConsole.h"
#include "services/ads/AdsInstaller.h"
#include "services/appversion/AppVersionComparerInstaller.h"
#include "services/remoteconfig/RemoteConfigInstaller.h"

namespace app {
namespace {

// Reads only the named file; a missing file, one that is not a plain file (a
// folder, a device), a mistake in it or a screenshot it cannot take is a bad
// command line (status 2), reported with the line at fault.
std::optional<std::vector<ScriptCommand>> ReadScript(const std::filesystem::path& file,
                                                     bool headless, std::ostream& err) {
    // With an error_code a path that cannot be examined does not throw; it just counts as not a
    // regular file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        err << "cuptoss: --script " << file.string()
            << (std::filesystem::exists(file, error) ? ": is not a regular file\n"
                                                     : ": cannot be read\n");
        return std::nullopt;
    }
    // Binary mode gives the parser the bytes as they are, without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "cuptoss: --script " << file.string() << ": cannot be read\n";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Script::Result script = Script::Parse(text.str());
    // Problems from here on belong to a line of the script, so they share the "file:line:" prefix.
    // The nullopt it returns converts to the function's own empty result.
    auto fail = [&](int line, const std::string& problem) {
        err << "cuptoss: " << file.string() << ":" << line << ": " << problem << "\n";
        return std::nullopt;
    };
    if (!script.ok()) return fail(script.errorLine, script.error);
    // Screenshot commands are tried out before the run starts, so a picture that could not be
    // written is reported at once and not in the middle of play.
    for (const ScriptCommand& command : script.commands) {
        if (command.kind != ScriptCommand::Kind::Screenshot) continue;
        if (headless)
            return fail(command.line, "screenshot needs the window; this run is headless");
        if (const std::string why = engine::render::PngTargetProblem(command.name); !why.empty())
            return fail(command.line, "screenshot " + command.name + ": " + why);
    }
    // A member of a local is not moved on return by itself; without the explicit move the commands
    // would be copied.
    return std::move(script.commands);
}

// Puts the log switch back to the state it had when this object was made, on every way out of the
// scope, an exception included. It cannot be copied, so there is one restorer for one remembered
// state.
class LogSwitchRestorer {
public:
    LogSwitchRestorer() : enabled_(engine::Log::Enabled()) {}
    ~LogSwitchRestorer() { engine::Log::SetEnabled(enabled_); }
    LogSwitchRestorer(const LogSwitchRestorer&) = delete;
    LogSwitchRestorer& operator=(const LogSwitchRestorer&) = delete;

private:
    bool enabled_;
};

}  // namespace

// Quit is checked before a step, so the frame that asks to quit is still counted and still gets
// its afterFrame call. With zero or fewer frames nothing is stepped and the result is 0.
int Application::RunHeadlessLoop(engine::Engine& engine, int frames,
                                 const std::function<void()>& afterFrame) {
    int run = 0;
    while (run < frames && !engine.QuitRequested()) {
        engine.Step(kFrameSeconds);
        ++run;
        if (afterFrame) afterFrame();
    }
    return run;
}

// Run calls this after it may have switched to headless for want of a display, so such a run
// records too. A windowed run with only --frames or --screenshot still counts as a person's.
engine::UrlOpener::Mode Application::UrlOpening(const Options& options) {
    const bool person = !options.headless && options.script.empty() && !options.autoplay;
    return person ? engine::UrlOpener::Mode::System : engine::UrlOpener::Mode::Record;
}

// A variable that is set but empty counts as missing: an empty DISPLAY beside
// WAYLAND_DISPLAY=wayland-0 still gives true, two empty ones give false.
bool Application::HasDisplay() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// Each refusal returns as soon as it is found. Before the engine exists a plain return will do;
// after that every early return calls engine.Shutdown() first, and a new one must do the same.
int Application::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                     std::chrono::steady_clock::time_point started, const Composer& compose) {
    // The splash overlay switches the engine's log off for the rest of the run, not for
    // whatever runs in this process afterwards.
    const LogSwitchRestorer restoreLog;
    const CommandLine::Result parsed = CommandLine::Parse(args);
    if (!parsed.ok()) {
        err << "cuptoss: " << parsed.error << "\nRun 'cuptoss --help' to see the options.\n";
        return CommandLine::kUsageErrorStatus;
    }
    // A copy, because a missing display changes headless and autoplay below, and everything after
    // reads the changed values.
    Options options = parsed.options;
    if (options.help) {
        out << CommandLine::Usage();
        return 0;
    }
    // A --screenshot run stays windowed even without a display, because the headless branch takes
    // no picture.
    if (!options.headless && options.screenshot.empty() && !HasDisplay()) {
        // Nothing could show a window; let the bot play so the run still means something.
        options.headless = true;
        // The bot steps in only when nothing else says what the run should do. Without a display,
        // no options at all gives the bot and 3 levels, while --frames 120 gives 120 headless
        // frames and no bot.
        if (!options.autoplay && options.script.empty() && !options.frames)
            options.autoplay = kNoDisplayAutoplayLevels;
        err << "cuptoss: no display found; running headless"
            << (options.autoplay
                    ? " with the autoplay bot for " + std::to_string(*options.autoplay) + " levels"
                    : std::string())
            << "\n";
    }

    // Checked before the engine is created, so a target that cannot be written does not cost a
    // whole run.
    if (!options.screenshot.empty()) {
        if (const std::string why = engine::render::PngTargetProblem(options.screenshot.string());
            !why.empty()) {
            err << "cuptoss: --screenshot " << options.screenshot.string() << ": " << why << "\n";
            return CommandLine::kUsageErrorStatus;
        }
    }

    std::string error;
    const std::optional<std::filesystem::path> folder =
        engine::DataFolder::Prepare(options.dataDir, error);
    if (!folder) {
        err << "cuptoss: " << error << "\n";
        return 1;
    }
    // Taken before anything in the folder is read, so a second instance changes nothing there.
    const engine::DataFolderLock lock(*folder);
    switch (lock.state()) {
        case engine::DataFolderLock::State::Held:
            // Done only under the held lock: without it, another instance might be in the middle
            // of the very writes that would be removed.
            RemoveInterruptedWrites(*folder);
            break;
        case engine::DataFolderLock::State::InUse:
            err << "cuptoss: the data folder " << folder->string()
                << " is in use by another instance of the game\n";
            return CommandLine::kUsageErrorStatus;
        // A lock that cannot be made is not fatal. The game plays on with a warning, but leaves
        // interrupted writes alone.
        case engine::DataFolderLock::State::Failed:
            err << "cuptoss: warning: " << lock.error()
                << "; a second instance could not be kept off this data folder\n";
            break;
    }
    // Declared before the engine so that it outlives it: PlatformInstaller is handed this object,
    // and it is saved after the shutdown.
    engine::Preferences preferences(*folder);
    // Seeded before the engine and its scenes exist, so draws from the shared generator during the
    // run all follow from the given seed.
    if (options.seed) engine::Random::Shared().Seed(*options.seed);

    // Empty means that no script was asked for. One that was asked for but could not be read ends
    // the run just below, so later tests of this optional mean only "there is a script".
    std::optional<std::vector<ScriptCommand>> script;
    if (!options.script.empty()) {
        script = ReadScript(options.script, options.headless, err);
        if (!script) return CommandLine::kUsageErrorStatus;
    }

    int status = 0;
    engine::Engine engine;
    auto& di = engine.Get<engine::di::DiSystem>();
    const GameAssets assets(engine, options.assetsDir);
    if (std::string why; !assets.CanPlay(!options.stage, why)) {
        err << "cuptoss: the content in " << assets.library().Root().string()
            << " cannot be played: " << why << "\n";
        engine.Shutdown();
        return CommandLine::kUsageErrorStatus;
    }
    try {
        // The scene file's generator reads it, so a bad one is refused before the run.
        assets.library().Load<Gameplay::LevelsContainer>(GameScene::kLevelsContainerPath);
    } catch (const engine::ContentError& e) {
        err << "cuptoss: the levels cannot be played: " << e.what() << "\n";
        engine.Shutdown();
        return CommandLine::kUsageErrorStatus;
    }
    // The optional is tested first, so a run without --stage neither reads an empty value nor asks
    // about a stage.
    if (std::string why; options.stage && !assets.IsStage(*options.stage, why)) {
        err << "cuptoss: --stage " << *options.stage << ": " << why << "\n";
        engine.Shutdown();
        return CommandLine::kUsageErrorStatus;
    }
    // Optional because the settings are made inside the try but used long after it. Past the catch
    // it holds a value, since a ContentError returns.
    std::optional<ServiceSettings> services;
    try {
        services = ServiceSettings::Read(assets.library(), options);
    } catch (const engine::ContentError& e) {
        err << "cuptoss: the services cannot start: " << e.what() << "\n";
        engine.Shutdown();
        return CommandLine::kUsageErrorStatus;
    }
    // Installers are only listed here; the containers are built from them when scenes load. They
    // must therefore all be added before the frame loop starts.
    di.AddProjectInstaller<Installers::PlatformInstaller>(preferences, services->Network(*folder),
                                                          UrlOpening(options));
    di.AddProjectInstaller<Installers::ProjectMonoInstaller>();
    di.AddProjectInstaller<QuillonCommon::SaveSystem::SaveSystemInstaller>(*folder);
    di.AddProjectInstaller<QuillonCommon::UserProfile::UserProfileInstaller>();
    di.AddProjectInstaller<Integration::Scripts::RemoteConfig::RemoteConfigInstaller>(
        services->gameRemoteConfig);
    di.AddProjectInstaller<SettingsInstaller>(services->levelReward,
                                              services->versionComparerSettings);
    di.AddProjectInstaller<AppVersionComparer::AppVersionComparerInstaller>();
    di.AddProjectInstaller<Integration::Scripts::Ads::AdsInstaller>(services->ads,
                                                                    services->mediation);
    // The settings keep their default host unless the options name another.
    QuillonCommon::Geo::GeolocationSettings geo;
    if (!options.geoHost.empty()) geo.host = options.geoHost;
    // The check keeps its default duration only in a windowed run that names none. A time given in
    // the options wins over the headless zero.
    Integration::Scripts::Analytics::AnalyticsSdkSettings sdks;
    // A headless run outpaces the wall clock (600 frames in a few milliseconds), so a check
    // that takes real time would end after the run and its network's events with it.
    if (options.analyticsCheckMs)
        sdks.primary.checkDuration = std::chrono::milliseconds(*options.analyticsCheckMs);
    else if (options.headless)
        sdks.primary.checkDuration = std::chrono::milliseconds(0);
    di.AddProjectInstaller<Installers::ServicesInstaller>(engine, *folder, geo, sdks);
    di.AddProjectInstaller<Installers::SkinsInstaller>(
        assets.library().Load<QuillonCommon::Shop::ShopGoodsSettings>(
            QuillonCommon::Shop::ShopGoodsSettings::kResourcePath),
        assets.library().Load<Gameplay::BallSkins>(Gameplay::BallSkins::kResourcePath));
    // Filled in before the installer is given the settings on the next line.
    services->crossPromo.dataFolder = *folder;
    di.AddProjectInstaller<QuillonCommon::CrossPromo::CrossPromoInstaller>(services->crossPromo);
    engine.Get<UiPresenter>();
    Gameplay::DebugOptions::Current().AddTo(engine.Get<sdk::DebugConsole>());
    AdsDebugActions::AddTo(engine);
    ServiceWindowsDebugActions::AddTo(engine);
    CoinFlightDebugAction::AddTo(engine);

    // A driver's exit status, once it is done; it outlives the driver.
    std::optional<int> driverStatus;
    // Only notes the status and does not stop the loop: the bot, for one, calls it from Finish and
    // then asks the engine to quit itself.
    auto finished = [&driverStatus](int s) { driverStatus = s; };
    // The run starts at the splash, which loads Game and then Ui beside it.
    StartScenes::Register(engine, options.log);
    // The callback runs when the scene is set up, after this statement is over, so what it
    // captures by reference has to live until the loop has ended.
    GameScene::Register(engine, options.stage, [&](engine::Scene& scene) {
        if (!options.autoplay) return;
        // The bot must be configured before its Start runs, which throws when it has no output
        // stream.
        scene.CreateObject("AutoPlayer")
            .AddComponent<AutoPlayer>()
            .Configure(*options.autoplay, out, err, finished);
    });
    UiScene::Register(engine, {.levels = !options.stage, .shop = true});
    if (compose) compose(engine);
    engine.scenes().LoadScene(StartScenes::kSplashName);
    StartupTimes startupTimes(started);
    FrameTimes frameTimes;
    // Only a windowed script gets one; otherwise the runner is given a null pointer. ReadScript
    // has by then refused screenshot commands in a headless script.
    std::optional<ScriptWindow> scriptWindow;
    if (script && !options.headless)
        scriptWindow.emplace(engine.Get<engine::render::RenderSystem>());
    if (script) {
        auto& runner = engine.scenes()
                           .PersistentScene()
                           .CreateObject("ScriptRunner")
                           .AddComponent<ScriptRunner>();
        // Moving the commands out leaves the optional itself engaged, so the tests of `script`
        // further down still see that there was one.
        runner.Configure(std::move(*script), options.script.string(), out, err, finished,
                         scriptWindow ? &*scriptWindow : nullptr);
        // Taps and state lines need the HUD, which comes in a few frames after the start.
        runner.StartAfterScene(UiScene::kName);
    }
    // A driven run lasts until its driver is done, unless --frames says otherwise.
    const bool driven = options.autoplay || script;

    // The containers are built as their scenes load, inside the frame loop; a
    // type that no installer binds stops the run there, before anything plays.
    try {
        if (options.headless) {
            // An explicit --frames wins, then a driver runs with INT_MAX as "no limit" until it
            // quits, and a run with neither gets the default. The default of 600 frames at 1/60 s
            // is 10 seconds of game time.
            int frames = kDefaultHeadlessFrames;
            if (options.frames)
                frames = *options.frames;
            else if (driven)
                frames = INT_MAX;
            else
                err << "cuptoss: running headless for " << kDefaultHeadlessFrames
                    << " frames (choose with --frames N)\n";
            RunHeadlessLoop(engine, frames, [&] {
                startupTimes.OnFrame(engine);
                frameTimes.OnFrame();
            });
        } else {
            // Sound is a nicety: without a device (or its files) the game plays on silently.
            auto& audio = engine.Get<engine::audio::AudioSystem>();
            for (const std::string& problem :
                 audio.LoadClips(assets.library().Root() / kSoundsFolder))
                err << "cuptoss: warning: sound " << problem << "\n";
            if (const std::string why = audio.OpenDevice(); !why.empty())
                err << "cuptoss: no sound (" << why << ")\n";
            // Fields that no option sets keep the defaults of WindowOptions.
            engine::platform::WindowOptions window;
            if (options.window) window.size = *options.window;
            if (options.frames) window.frames = *options.frames;
            window.screenshotPath = options.screenshot.string();
            // Wall-clock steps would catch a different moment every run.
            if (script || !options.screenshot.empty()) window.fixedDeltaTime = kFrameSeconds;
            // This and the callbacks below refer to locals of Run. RunWindowed is called in the
            // same block and returns before they go out of scope.
            window.onFrameDrawn = [&] {
                startupTimes.OnFrame(engine);
                frameTimes.OnFrame();
                if (scriptWindow) scriptWindow->OnFrameDrawn();
            };
            auto& ui = engine.Get<engine::ui::UiSystem>();
            // The bot feeds its events to the same Dispatch, so a person's pointer and the bot's
            // take one path through the UI.
            window.onPointer = [&ui](const engine::PointerEvent& e) { ui.Dispatch(e); };
            window.onScreenSize = [&ui](glm::ivec2 pixels) { ui.SetScreenSize(glm::vec2(pixels)); };
            // The sound switch, for players without the settings screen.
            window.onKeyDown = [&di](int key) {
                // A key can arrive before the project container is built, which happens inside the
                // loop; until then it does nothing.
                if (key == SDLK_m && di.HasProject())
                    di.Project().Resolve<engine::audio::SoundSwitch>().Toggle();
            };
            using engine::platform::WindowedResult;
            // Failures set the status and leave the switch instead of returning, so the shutdown
            // and the final save below still happen.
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
                    err << "cuptoss: the screenshot " << window.screenshotPath
                        << " was not written\n";
                    status = 1;
                    break;
            }
        }
    } catch (const engine::di::CompositionError& e) {
        err << "cuptoss: the game cannot be put together: " << e.what() << "\n";
        engine.Shutdown();
        return CommandLine::kUsageErrorStatus;
    }

    // A script cut short by --frames ran as asked; a bot that did not play its levels did not.
    if (script && options.frames && !driverStatus) driverStatus = 0;
    // A window failure keeps its status of 1. Otherwise the driver's own status counts, and a
    // driver that never reported gives 1: a bot asked for 3 levels but cut off by --frames 100
    // ends with 1 and the message below.
    if (driven && status == 0) {
        status = driverStatus.value_or(1);
        if (!driverStatus)
            err << "cuptoss: the run ended before "
                << (options.autoplay ? std::to_string(*options.autoplay) + " levels were played"
                                     : std::string("the script did"))
                << "\n";
    }

    // Timings go to the error stream, so the lines the bot prints to `out` stay free of them.
    if (options.startupTimes) err << startupTimes.Line() << "\n";
    if (options.frameTimes) err << frameTimes.Line() << "\n";
    // Shut down before the save, so a preference set while the game is being taken down still
    // reaches the file.
    engine.Shutdown();
    engine::Log::FlushRepeats();
    // A failed save overrides whatever status the run had earned, even a driver's success.
    if (!preferences.Save()) {
        err << "cuptoss: could not save the preferences in " << folder->string() << "\n";
        return 1;
    }
    return status;
}

}  // namespace app
