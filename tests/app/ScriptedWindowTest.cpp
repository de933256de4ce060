// Scripted runs in the window: they need a display (scripts/test runs them
// under Xvfb, where Mesa draws in software).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "app/Application.h"
#include "engine/platform/Preferences.h"
#include "tests/support/OfflineServices.h"
#include "tests/support/TempFolder.h"

using testing_support::TempFolder;

namespace {

struct RunResult {
    int status;
    std::string err;
};

class ScriptedWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display: scripts/test runs this under Xvfb";
    }
    // A run of `script` on a data folder of its own, with screenshots in `shots`.
    RunResult Run(const std::string& script, const std::filesystem::path& shots,
                  std::vector<std::string> extra = {}) {
        std::filesystem::create_directories(shots);
        std::string text = script;
        for (size_t at = text.find("SHOTS"); at != std::string::npos; at = text.find("SHOTS"))
            text.replace(at, 5, shots.string());
        testing_support::WriteText(shots / "run.txt", text);
        std::vector<std::string> args = {"--window",   "270x480",
                                         "--seed",     "9",
                                         "--data-dir", (shots / "data").string(),
                                         "--script",   (shots / "run.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        args = testing_support::WithOfflineServices(std::move(args));
        std::vector<std::string_view> views(args.begin(), args.end());
        std::ostringstream out, err;
        const int status = app::Application::Run(views, out, err);
        return {status, err.str()};
    }
    TempFolder dir;
};

std::string Bytes(const std::filesystem::path& file) {
    return testing_support::ReadText(file);
}

// The mean brightness of a square of the picture, from 0 to 255.
float Brightness(const std::filesystem::path& png, int x0, int y0, int size) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    if (!data) return -1.0f;
    float sum = 0.0f;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x)
            for (int c = 0; c < 3; ++c) sum += data[(y * w + x) * 3 + c];
    stbi_image_free(data);
    return sum / static_cast<float>(size * size * 3);
}

TEST_F(ScriptedWindowTest, TheSameScriptAndSeedGiveTheSamePicturesInEveryRun) {
    // A throw caught mid-flight, then the debug console opened by its key, once the
    // splash overlay has gone.
    const std::string script =
        "wait 1.3\n"
        "screenshot SHOTS/before.png\n"
        "drag 135 384 135 336 0.1\n"
        "wait 0.2\n"
        "screenshot SHOTS/throw.png\n"
        "key backquote\n"
        "screenshot SHOTS/console.png\n"
        "quit\n";
    const RunResult first = Run(script, dir / "first");
    ASSERT_EQ(first.status, 0) << first.err;
    const RunResult second = Run(script, dir / "second");
    ASSERT_EQ(second.status, 0) << second.err;
    for (const char* shot : {"before.png", "throw.png", "console.png"}) {
        const std::string bytes = Bytes(dir / "first" / shot);
        ASSERT_FALSE(bytes.empty()) << shot;
        EXPECT_TRUE(bytes == Bytes(dir / "second" / shot)) << shot << " differs between runs";
    }
    EXPECT_FALSE(Bytes(dir / "first/before.png") == Bytes(dir / "first/throw.png"));
    // The console's dark panel covers the table at the left, below its buttons.
    const float table = Brightness(dir / "first/throw.png", 30, 320, 20);
    const float panel = Brightness(dir / "first/console.png", 30, 320, 20);
    EXPECT_LT(panel, table * 0.6f) << "table " << table << ", under the console " << panel;
}

TEST_F(ScriptedWindowTest, ScreenshotsThatCannotBeTakenAreScriptMistakes) {
    std::filesystem::create_directory(dir / "folder");
    const struct {
        std::string script;
        const char* error;
    } cases[] = {
        {"state\nscreenshot " + (dir / "folder").string() + "\n", "run.txt:2: screenshot "},
        {"wait 0.1\nscreenshot " + (dir / "missing/x.png").string() + "\n",
         "run.txt:2: the screenshot "},
    };
    for (const auto& c : cases) {
        const RunResult r = Run(c.script, dir / "shots");
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
}

// The M key switches sound at once and the choice outlives the run; a
// machine without an audio device plays on.
TEST_F(ScriptedWindowTest, TheMKeySwitchesSoundAndTheNextRunKeepsIt) {
    const auto stored = [&] {
        return engine::Preferences(dir / "shots" / "data").GetInt("SoundDisabled", -1);
    };
    RunResult r = Run("wait 0.1\nkey m\nwait 0.1\nquit\n", dir / "shots");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(stored(), 1);
    r = Run("wait 0.1\nkey m\nwait 0.1\nquit\n", dir / "shots");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(stored(), 0);
}

TEST_F(ScriptedWindowTest, WithFramesAWindowedScriptEndsAtTheLastFrameAsASuccess) {
    const RunResult r = Run("wait 100\n", dir / "shots", {"--frames", "5"});
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
