/*
 * Runs the whole application inside the test process and judges it by its exit status, its two
 * output streams and the files it leaves. Most tests go through RunApp, which captures the
 * streams, while the frame loop and the choice of how addresses are opened are called directly.
 * Each run gets a temporary folder for its data, or for a copy of the assets that a case then
 * spoils. The vibration flag, the shared random generator and the environment belong to the
 * process and outlive a run, so the tests that touch them set them up or restore them with care.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/GameAssets.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "gameplay/haptics/TapticBroker.h"
#include "tests/support/OfflineServices.h"
#include "tests/support/TempFolder.h"

#include <stb/stb_image.h>

using app::Application;
using testing_support::TempFolder;

namespace {

// Asks the engine to quit in its n-th update, where n is the value given to frames. The count is
// lowered before the comparison, so the default of 0 goes to -1 and does not quit.
struct QuitAfter : engine::Component {
    int frames = 0;
    void Update() override {
        if (--frames == 0) engine().Quit();
    }
};

struct RunResult {
    int status;
    std::string out, err;
};

// Takes the arguments by value and keeps the completed list alive in args, because the views
// handed to the application only point into it. Passing them through WithOfflineServices keeps the
// tests independent of outside services.
RunResult RunApp(std::vector<std::string> given) {
    const std::vector<std::string> args = testing_support::WithOfflineServices(std::move(given));
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    const int status = Application::Run(views, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace

TEST(ApplicationTest, HeadlessLoopStepsSixtiethsOfASecondUntilDoneOrQuit) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Start");
    // Six steps of 1/60 s make the 0.1 s checked below.
    EXPECT_EQ(Application::RunHeadlessLoop(engine, 6), 6);
    EXPECT_EQ(engine.time().frameCount(), 6);
    EXPECT_NEAR(engine.time().unscaledTime(), 0.1, 1e-6);

    scene.CreateObject("quitter").AddComponent<QuitAfter>().frames = 3;
    // The frame in which the quit is requested still counts, so the result is 3 and not 2.
    EXPECT_EQ(Application::RunHeadlessLoop(engine, 100), 3);
    EXPECT_EQ(Application::RunHeadlessLoop(engine, 100), 0);  // the request stays
    engine.Shutdown();
}

TEST(ApplicationTest, RunsTheRequestedFramesAndKeepsThePlayersPreferences) {
    TempFolder dir;
    const auto data = dir / "nested/data";
    std::filesystem::create_directories(data);
    {
        // Scoped so that this object is gone before the application opens the same preferences.
        engine::Preferences p(data);
        p.SetString("Progress", R"({"_coinsCount":35})");
        ASSERT_TRUE(p.Save());
    }
    const auto r = RunApp({"--headless", "--frames", "3", "--data-dir", data.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    // An explicit frame count leaves nothing to announce. Without one, a headless run reports its
    // default of 600 frames on this stream.
    EXPECT_EQ(r.err, "");
    // Compared as text, so even a rewrite with the same meaning but other formatting would fail.
    EXPECT_EQ(engine::Preferences(data).GetString("Progress"), R"({"_coinsCount":35})");
}

TEST(ApplicationTest, ExitStatusesForHelpBadFlagsAndAnUnusableDataFolder) {
    TempFolder dir;
    // A regular file in the place of a parent folder makes "file/sub" impossible to create, even
    // for a privileged user.
    testing_support::WriteText(dir / "file", "x");
    // A named pipe exists but is neither a regular file nor a folder, which stands in for a device
    // as a screenshot target.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // The two texts are searched for within the output, so an empty one matches anything and
    // leaves that stream unchecked.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string inOut, inErr;
    };
    // Status 2 answers a request or content that cannot be used, 1 a data folder that cannot be
    // created, and 0 a run or a help text that went through.
    const Case cases[] = {
        {{"--help"}, 0, "Usage: cuptoss", ""},
        {{"--bogus"}, 2, "", "unknown option '--bogus'"},
        {{"--frames", "-1"}, 2, "", "--frames"},
        {{"--frames", "1", "--data-dir", (dir / "file/sub").string()},
         1,
         "",
         "Cannot create the data folder"},
        {{"--headless", "--data-dir", (dir / "d").string()}, 0, "", "running headless for 600"},
        {{"--headless", "--screenshot", "x.png"}, 2, "", "--screenshot needs the window"},
        {{"--window", "0x960"}, 2, "", "invalid value '0x960' for --window"},
        // Written by a rename over the target, which must not replace a device or a folder.
        {{"--screenshot", (dir / "fifo").string()},
         2,
         "",
         "fifo: it exists and is not a regular file"},
        {{"--screenshot", dir.path().string()}, 2, "", "it is a folder"},
        {{"--headless", "--frames", "1", "--stage", "Stages/Nowhere", "--data-dir",
          (dir / "d").string()},
         2,
         "",
         "--stage Stages/Nowhere: Stages/Nowhere.json: no such file"},
        {{"--headless", "--frames", "1", "--stage", "Balls/Ball", "--data-dir",
          (dir / "d").string()},
         2,
         "",
         "Balls/Ball.json has no Stage component"},
        {{"--headless", "--frames", "1", "--assets", dir.path().string(), "--data-dir",
          (dir / "d").string()},
         2,
         "",
         "cannot be played: Scenes/Game.json: no such file"},
    };
    for (const Case& c : cases) {
        const auto r = RunApp(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << ": " << r.err;
        EXPECT_NE(r.out.find(c.inOut), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
    }
}

// Each case replaces one file in a complete copy of the default assets, so the run can fail only
// because of that file. The message has to name the file and also the field, reference or object
// at fault.
TEST(ApplicationTest, ContentThatCannotBePlayedEndsTheRunWithTheFileAndFieldAtFault) {
    struct Case {
        std::string file, text, inErr;
    };
    // The faults range from dangling references and wrong types to numbers out of range, such as a
    // BallReloadTime of -1 where 0.2 to 2 is allowed. Some files are sound on their own and fail
    // only against another one: skins without 'red_skin' clash with the goods in
    // Settings/ShopGoods.json.
    const Case cases[] = {
        {"Settings/GameSettings.json", R"({"ballPrefab": "Balls/Nope"})", "Balls/Nope.json"},
        {"Balls/Ball.json", R"({"name": "Ball", "components": [{"type": "Ball",
            "fields": {"ballRigidbody": {"ref": "Missing"}}}]})",
         "Missing"},
        {"Stages/Stage01.json", R"({"name": "Stage", "components": [{"type": "Stage",
            "fields": {"stageCups": 3}}]})",
         "stageCups"},
        {"Settings/GameSettings.json", R"({"ballPrefab": "Balls/Ball", "BallReloadTime": -1})",
         "field 'BallReloadTime': -1 is outside its range, 0.2 to 2"},
        {"Settings/GameSettings.json", R"({"ballPrefab": "Stages/Stage01"})",
         "field 'ballPrefab': 'Stages/Stage01' has no Ball component"},
        {"Scenes/Game.json", "{}", "a scene file needs \"objects\""},
        {"Scenes/Game.json", R"({"objects": [{"name": "Camera", "components": [{"type": "Camera",
            "fields": {"fieldOfView": "wide"}}]}]})",
         "field 'fieldOfView': expected a number"},
        {"Scenes/Game.json", R"({"objects": []})", "no object has the InputController"},
        {"Scenes/Ui.json", "{}", "a scene file needs \"objects\""},
        {"Scenes/Splash.json", R"({"objects": [{"name": "SplashOverlay", "components": [
            {"type": "SplashScreen", "fields": {"_slider": {"ref": "Nowhere"}}}]}]})",
         "Nowhere"},
        {"SpriteAtlasesContainer.json", R"({"atlases": [{"name": "Ui", "sprites": [
            {"name": "Dot", "shape": "Circle", "size": [0, 0]}]}]})",
         "each side must be from 1 to 1024 pixels"},
        {"MonoEventsBroadcaster.json", R"({"name": "MonoEventsBroadcaster"})",
         "no object has the MonoEventsBroadcaster"},
        {"Skins/BallSkins.json", R"({"skins": [{"id": "default_skin", "material": {}}]})",
         "no skin for the good 'red_skin' of Settings/ShopGoods.json"},
        {"Skins/BallSkins.json", R"({"skins": [{"id": "red_skin"}]})", "a skin needs a material"},
        {"Settings/ShopGoods.json", R"({"goods": [], "descriptions": []})",
         "no good 'default_skin'"},
    };
    for (const Case& c : cases) {
        // A new copy for each case keeps the faults from adding up, since an earlier one could end
        // the run before the intended one is reached.
        TempFolder dir;
        std::filesystem::copy(app::GameAssets::DefaultRoot(), dir / "assets",
                              std::filesystem::copy_options::recursive);
        testing_support::WriteText(dir / "assets" / c.file, c.text);
        const auto r = RunApp({"--headless", "--frames", "1", "--assets", (dir / "assets").string(),
                               "--data-dir", (dir / "d").string()});
        EXPECT_EQ(r.status, 2) << c.file;
        // Checked apart from the text below, because several of those texts name only a field or a
        // different file.
        EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
    }
}

TEST(ApplicationTest, AStageRunFollowsTheStoredVibrationSetting) {
    for (const bool stored : {true, false}) {
        TempFolder dir;
        {
            engine::Preferences p(dir.path());
            p.SetString("Progress", stored ? R"({"_vibroDisabled":1})" : R"({"_vibroDisabled":0})");
            ASSERT_TRUE(p.Save());
        }
        // Set to the opposite of the stored value, so the check after the run passes only if the
        // run itself applied the setting. With a stored 1, the flag goes in as false and must come
        // out as true.
        Gameplay::TapticBroker::TaptickDisabled = !stored;
        const auto r = RunApp({"--headless", "--frames", "3", "--stage", "Stages/Stage01",
                               "--data-dir", dir.path().string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Gameplay::TapticBroker::TaptickDisabled, stored);
    }
    // The flag is static and would otherwise carry over into later tests of this process.
    Gameplay::TapticBroker::TaptickDisabled = false;
}

TEST(ApplicationTest, TheSeedFlagMakesRunsRepeatable) {
    TempFolder dir;
    // Draws one number from the shared generator after the run. It depends on the seed and on how
    // many numbers the run consumed, so equal draws show that both were repeated.
    auto nextAfterRun = [&](const char* seed) {
        RunApp({"--headless", "--frames", "2", "--seed", seed, "--data-dir", dir.path().string()});
        return engine::Random::Shared().NextUInt32();
    };
    const uint32_t first = nextAfterRun("77");
    // The data folder is the same one as before, so whatever the first run saved there must not
    // disturb the sequence.
    EXPECT_EQ(nextAfterRun("77"), first);
    EXPECT_NE(nextAfterRun("78"), first);
}

TEST(ApplicationTest, AWindowedRunWritesAPortraitScreenshotOfTheLastFrame) {
    // Either variable is enough, one for X11 and one for Wayland. Without both, no window can
    // open, so the test is skipped rather than failed.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    TempFolder dir;
    const auto png = dir / "out.png";
    const auto r = RunApp({"--frames", "3", "--screenshot", png.string(), "--window", "270x480",
                           "--data-dir", (dir / "d").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    int w = 0, h = 0, n = 0;
    // Reads the size from the image header without decoding the pixels, which also shows that the
    // file is a readable image.
    ASSERT_TRUE(stbi_info(png.string().c_str(), &w, &h, &n));
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
}

namespace {

// Clears the display variables for the scope, as on a machine without a screen.
class NoDisplay {
public:
    // Keeps a copy of each value before removing it, as the pointer from getenv may not survive
    // the change. An empty optional records that the variable was not set at all, which differs
    // from being set to an empty text.
    NoDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    // Puts back only what had a value. A variable that was unset before needs nothing, because the
    // constructor left it unset.
    ~NoDisplay() {
        for (const auto& [name, value] : saved_)
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(ApplicationTest, WithoutADisplayTheBotPlaysHeadlessAndSaysSo) {
    TempFolder data;
    // Has to exist before the run starts. Its destructor restores the environment even when an
    // assertion leaves the test early.
    NoDisplay noDisplay;
    ASSERT_FALSE(Application::HasDisplay());
    // Neither --headless nor --autoplay is given, so the application has to choose both by itself.
    const RunResult r = RunApp({"--data-dir", data.path().string(), "--seed", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("no display found; running headless with the autoplay bot for 3 levels"),
              std::string::npos)
        << r.err;
    int lines = 0;
    // Counts the result lines by their opening text. Searching on from at + 1 steps past the match
    // just found, without which the loop would not end.
    for (size_t at = r.out.find("{\"level\":"); at != std::string::npos;
         at = r.out.find("{\"level\":", at + 1))
        ++lines;
    EXPECT_EQ(lines, Application::kNoDisplayAutoplayLevels);
}

}  // namespace

namespace {

// A script, a bot or a headless run is each enough to have addresses recorded instead of opened,
// so an unattended run does not start a browser. Only the case with none of the three expects
// System.
TEST(ApplicationUrlOpeningTest, OnlyAPersonInTheWindowHasAddressesOpenedByTheSystem) {
    using Mode = engine::UrlOpener::Mode;
    const struct {
        const char* run;
        bool headless;
        const char* script;
        std::optional<int> autoplay;
        Mode mode;
    } cases[] = {
        {"windowed, played by a person", false, "", std::nullopt, Mode::System},
        {"headless", true, "", std::nullopt, Mode::Record},
        {"windowed script", false, "run.txt", std::nullopt, Mode::Record},
        {"windowed bot", false, "", 3, Mode::Record},
        {"headless script", true, "run.txt", std::nullopt, Mode::Record},
    };
    for (const auto& c : cases) {
        // Adds the name of the case to a failure, since the two modes alone would not tell which
        // row went wrong.
        SCOPED_TRACE(c.run);
        app::Options options;
        options.headless = c.headless;
        options.script = c.script;
        options.autoplay = c.autoplay;
        EXPECT_EQ(app::Application::UrlOpening(options), c.mode);
    }
}

}  // namespace
