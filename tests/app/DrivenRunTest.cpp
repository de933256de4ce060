/*
 * Runs the whole game headless inside the test process, driven by autoplay or by a script of
 * commands, and judges it by its exit status, the JSON lines on its output and the text on its
 * error stream. The fixture gives each test a fresh folder, while runs within one test share its
 * data folder, so a later run carries on from the progress an earlier one stored. The script's
 * state command prints one JSON line, which makes the number of lines a measure of how far a
 * script came.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "tests/support/OfflineServices.h"
#include "tests/support/TempFolder.h"

using app::Application;
using testing_support::TempFolder;

namespace {

// What one run left behind: its exit status and both streams as text.
struct RunResult {
    int status;
    std::string out, err;
    // Parses the output line by line. A line that is not JSON makes parse throw and so fails the
    // test, which keeps stray text off the output. ordered_json keeps the printed key order, which
    // some tests compare.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
};

class DrivenRunTest : public ::testing::Test {
protected:
    RunResult Run(std::vector<std::string> args) {
        // The common options go in front of the test's own, and the data folder is the same for
        // each call in a test.
        args.insert(args.begin(), {"--headless", "--data-dir", (dir / "data").string()});
        args = testing_support::WithOfflineServices(std::move(args));
        std::vector<std::string_view> views(args.begin(), args.end());
        std::ostringstream out, err;
        const int status = Application::Run(views, out, err);
        return {status, out.str(), err.str()};
    }
    // Writes the script and gives its path.
    std::string Script(const std::string& text) {
        testing_support::WriteText(dir / "run.txt", text);
        return (dir / "run.txt").string();
    }
    RunResult RunScript(const std::string& text) { return Run({"--script", Script(text)}); }
    TempFolder dir;
};

// Levels count from 0, so autoplay over three levels reports 0, 1 and 2, and the next run stands
// at level 3.
TEST_F(DrivenRunTest, AutoplayCompletesLevelsAndTheNextRunStartsAfterThem) {
    const RunResult r = Run({"--autoplay", "3", "--seed", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.Lines();
    ASSERT_EQ(lines.size(), 3u) << r.out;
    for (int i = 0; i < 3; ++i) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : lines[i].items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"level", "stages", "throws", "failures", "coins",
                                                  "rss_kb"}));
        EXPECT_EQ(lines[i]["level"], i);
        // The coins are a running total of 25 a level: 25, 50, then 75, which the next run must
        // still find.
        EXPECT_EQ(lines[i]["coins"], 25 * (i + 1));
        // A stage takes at least one throw to clear, so throws can equal stages but never fall
        // below them.
        EXPECT_GE(lines[i]["throws"].get<int>(), lines[i]["stages"].get<int>());
        EXPECT_GT(lines[i]["rss_kb"].get<int>(), 0);
    }
    EXPECT_EQ(lines[2]["stages"], 2);  // the third authored level

    const RunResult next = RunScript("state\nquit\n");
    ASSERT_EQ(next.status, 0) << next.err;
    const auto state = next.Lines().at(0);
    EXPECT_EQ(state["Level"], 3);
    EXPECT_EQ(state["ActiveStage"], 0);
    EXPECT_EQ(state["Coins"], 75);
}

// Thirty frames are too few for two levels. Status 1 marks a run that fell short, as against
// status 2 for mistakes in the arguments or the script.
TEST_F(DrivenRunTest, AutoplayThatRunsOutOfFramesFails) {
    const RunResult r = Run({"--autoplay", "2", "--frames", "30"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ended before 2 levels were played"), std::string::npos) << r.err;
}

// The drag goes from y 768 to y 672, which is 96 units, a tenth of a window 960 high. Losing and
// regaining focus beforehand must not leave the game unable to take the throw.
TEST_F(DrivenRunTest, AScriptedThrowThroughTheWindowClearsTheFirstStage) {
    // The first level's one cup stands 10 units down the table from the ball;
    // dragging up a tenth of the window's height aims there.
    const RunResult r = RunScript(
        "state\n"
        "focus lost\n"
        "focus gained\n"
        "drag 270 768 270 672 0.1  # aim and throw\n"
        "wait 4\n"
        "state\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.Lines();
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> keys = {
        "Scenes",    "Level",     "ActiveStage", "StagesCount", "ProgressPercent", "Coins",
        "CupsLeft",  "TimeScale", "Splash",      "Ads",         "Session",         "Windows",
        "Vibration", "OpenedUrl", "Quests",      "Skin",        "Wallet"};
    std::vector<std::string> seen;
    for (const auto& [key, value] : lines[0].items()) seen.push_back(key);
    // Compares names and order together, so a key that is added, dropped or moved in the state
    // line has to be changed here too.
    EXPECT_EQ(seen, keys);
    EXPECT_EQ(lines[0]["Scenes"], nlohmann::ordered_json::array({"Game", "Ui"}));
    EXPECT_EQ(lines[0]["CupsLeft"], 1);
    EXPECT_EQ(lines[0]["Skin"], "default_skin");
    EXPECT_EQ(lines[0]["Wallet"], nlohmann::ordered_json({{"coins", 0}, {"keys", 0}}));
    EXPECT_EQ(lines[0]["TimeScale"], 1.0);
    EXPECT_EQ(lines[0]["Windows"], nlohmann::ordered_json::array({"MainScreenWindowController"}));
    EXPECT_EQ(lines[0]["Vibration"], true);
    EXPECT_EQ(lines[1]["CupsLeft"], 0);
    // The level has a single stage, so clearing it moves ActiveStage from 0 to 1 and the progress
    // to 100 percent.
    EXPECT_EQ(lines[1]["ActiveStage"], 1);
    EXPECT_EQ(lines[1]["ProgressPercent"], 100);
}

TEST_F(DrivenRunTest, AHeldDragAimsAcrossOtherCommandsAndThrowsOnlyOnItsRelease) {
    const RunResult r = RunScript(
        "press 270 768\n"
        "move 270 700\n"
        "move 270 672  # the first level's cup\n"
        "wait 2\n"
        "state\n"
        "release\n"
        "wait 4\n"
        "state\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Two seconds into the hold the cup still stands: neither the moves nor the passing time throw
    // the ball.
    EXPECT_EQ(lines[0]["CupsLeft"], 1);
    EXPECT_EQ(lines[1]["CupsLeft"], 0);
}

TEST_F(DrivenRunTest, DebugActionsRunByNameAndQuitEndsTheRun) {
    const RunResult r = RunScript("debug WinLevel\nstate\nquit\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.Lines();
    ASSERT_EQ(lines.size(), 1u);  // nothing after quit
    EXPECT_EQ(lines[0]["Level"], 1);
    // Winning through the debug action moves to the next level without paying the 25 coins a
    // played level brings.
    EXPECT_EQ(lines[0]["Coins"], 0);
}

// Tells two kinds of mistake apart. Wrong syntax is found before the first command runs, so even a
// leading state prints nothing; a missing object or an unpressed pointer is found only when its
// line is reached, after earlier lines have printed.
TEST_F(DrivenRunTest, ScriptMistakesStopTheRunWithTheLineAndStatusTwo) {
    struct Case {
        const char* script;
        const char* error;
        // How many state lines came out before the error. For example, "state, wait" gives 0
        // because wait lacks its number, while "state, release" gives 1 because release fails only
        // when it runs.
        size_t linesPrinted;
    };
    const Case cases[] = {
        {"state\nwait\n", "run.txt:2: wait takes SECONDS", 0},  // checked before anything runs
        {"state\nbounce 3\n", "run.txt:2: unknown command 'bounce'", 0},
        {"state\n# a comment\ntap NoSuchButton\nstate\n",
         "run.txt:3: no active UI object is named 'NoSuchButton'", 1},
        {"debug Fly\n", "run.txt:1: no debug action is named 'Fly'", 0},
        {"move 270 700\n", "run.txt:1: no pointer is pressed; press it first", 0},
        {"state\nrelease\n", "run.txt:2: no pointer is pressed; press it first", 1},
        {"press 1 1\npress 1 1\n",
         "run.txt:2: press while the pointer is pressed; release it first", 0},
        {"press 1 1\ndrag 1 1 2 2 0\n",
         "run.txt:2: drag while the pointer is pressed; release it first", 0},
        {"state\nscreenshot shot.png\n",
         "run.txt:2: screenshot needs the window; this run is headless", 0},
    };
    for (const Case& c : cases) {
        const RunResult r = RunScript(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(r.Lines().size(), c.linesPrinted) << c.script;
    }
    // A path that does not exist and a path that is a folder are refused with different messages,
    // both with status 2.
    const RunResult missing = Run({"--script", (dir / "nowhere.txt").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot be read"), std::string::npos) << missing.err;
    const RunResult folder = Run({"--script", dir.path().string()});
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find("is not a regular file"), std::string::npos) << folder.err;
}

TEST_F(DrivenRunTest, WithFramesTheRunEndsAtTheScriptsEndOrTheLastFrameWhicheverComesFirst) {
    // Thirty frames end long before the 100 second wait does, so only the first state prints.
    // Unlike autoplay, a script cut off by the frame limit still counts as a success.
    const RunResult cut = Run({"--frames", "30", "--script", Script("state\nwait 100\nstate\n")});
    EXPECT_EQ(cut.status, 0) << cut.err;
    EXPECT_EQ(cut.Lines().size(), 1u);
    const RunResult early = Run({"--frames", "100000", "--script", Script("state\nquit\n")});
    EXPECT_EQ(early.status, 0) << early.err;
    EXPECT_EQ(early.Lines().size(), 1u);
    // A frame limit does not soften a script mistake: it still gives status 2.
    const RunResult mistake = Run({"--frames", "30", "--script", Script("tap Nothing\n")});
    EXPECT_EQ(mistake.status, 2) << mistake.err;
}

}  // namespace

namespace {

// A tap on a name that is not on screen ends the run with status 2, so status 0 in the first run
// also proves that the claim and close buttons were there when tapped.
TEST_F(DrivenRunTest, TheWindowsButtonsMoveOnAfterACompletedLevelOrAFailedStage) {
    // Level 1 has one stage: winning it completes the level.
    // The claim's interstitial holds the next level until its card is closed.
    const RunResult won = Run({"--network", "online", "--ads", "ok", "--script",
                               Script("wait 0.1\ndebug WinStage\nwait 1\ntap ClaimButton\n"
                                      "wait 3.2\nstate\nwait 5.2\ntap AdCloseButton\nwait 0.1\n"
                                      "state\nquit\n")});
    EXPECT_EQ(won.status, 0) << won.err;
    const auto states = won.Lines();
    ASSERT_EQ(states.size(), 2u) << won.out;
    // The first state is taken while the ad's card is up: the coins are already paid, but the
    // level and the victory window have not moved on. Closing the card changes both and pays
    // nothing more.
    EXPECT_EQ(states[0]["Level"], 0);
    EXPECT_EQ(states[0]["Coins"], 25);
    EXPECT_EQ(states[0]["Windows"], nlohmann::ordered_json::array(
                                        {"MainScreenWindowController", "VictoryWindowController"}));
    EXPECT_EQ(states[1]["Level"], 1);
    EXPECT_EQ(states[1]["Coins"], 25);
    EXPECT_EQ(states[1]["Windows"], nlohmann::ordered_json::array({"MainScreenWindowController"}));

    // Without fill no interstitial comes first: the restart closes the window at once.
    const RunResult lost =
        Run({"--ads", "no-fill", "--script",
             Script("wait 0.1\ndebug LoseStage\nwait 1\ntap RestartButton\nwait 0.1\ntap "
                    "RestartButton\n")});
    EXPECT_EQ(lost.status, 2) << "the button goes once the level is rebuilt";
    EXPECT_NE(lost.err.find(":6:"), std::string::npos) << lost.err;
}

}  // namespace

namespace {

TEST_F(DrivenRunTest, TheRunStartsAtTheSplashAndItsOverlayGoesAfterTheUiSceneIsIn) {
    // The script begins once the Ui scene is in; the overlay fills on for half a
    // second, stays half a second, then goes.
    const RunResult r = RunScript("state\nwait 0.9\nstate\nwait 0.2\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.Lines();
    ASSERT_EQ(lines.size(), 3u);
    const auto both = nlohmann::ordered_json::array({"Game", "Ui"});
    // The overlay lasts 0.5 + 0.5 = 1 second from the script's start. The states fall at 0, 0.9
    // and 1.1 seconds, so the last two stand on either side of its end.
    const bool splash[] = {true, true, false};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i]["Scenes"], both) << i;
        EXPECT_EQ(lines[i]["Splash"], splash[i]) << i;
        EXPECT_EQ(lines[i]["Level"], 0) << "playable behind the overlay";
    }
}

TEST_F(DrivenRunTest, AHundredAndTwentyFramesReachGameAndUiRemoveTheOverlayAndAreTimed) {
    const RunResult r = Run({"--frames", "120", "--startup-times", "--frame-times"});
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t at = r.err.find("{\"first_frame_ms\"");
    ASSERT_NE(at, std::string::npos) << r.err;
    // Cuts the one JSON line out of the error stream, from its opening brace to the line's end,
    // because other text may stand around it. The search relies on first_frame_ms being printed as
    // the first key.
    const auto times = nlohmann::json::parse(r.err.substr(at, r.err.find('\n', at) - at));
    // A moment the run did not reach is printed as null, so the type is checked before the values
    // are read as numbers.
    ASSERT_TRUE(times["first_frame_ms"].is_number()) << times;
    ASSERT_TRUE(times["ui_scene_ms"].is_number()) << times;
    ASSERT_TRUE(times["splash_gone_ms"].is_number()) << times;
    EXPECT_GT(times["first_frame_ms"].get<double>(), 0.0);
    // The moments must come in this order, but two of them may be equal.
    EXPECT_LE(times["first_frame_ms"].get<double>(), times["ui_scene_ms"].get<double>());
    EXPECT_LE(times["ui_scene_ms"].get<double>(), times["splash_gone_ms"].get<double>());
    const size_t framesAt = r.err.find("{\"frames\"");
    ASSERT_NE(framesAt, std::string::npos) << r.err;
    const auto frames =
        nlohmann::json::parse(r.err.substr(framesAt, r.err.find('\n', framesAt) - framesAt));
    EXPECT_EQ(frames["frames"], 119) << "the time between the ends of 120 frames";
    EXPECT_LE(frames["frame_p50_us"].get<double>(), frames["frame_p99_us"].get<double>());
    // Cut short, the overlay is still up and says so.
    const RunResult early = Run({"--frames", "30", "--startup-times"});
    EXPECT_NE(early.err.find("\"splash_gone_ms\":null"), std::string::npos) << early.err;
}

// The same damaged progress is run once without and once with --log, and the repair message may
// reach the log only in the second case.
TEST_F(DrivenRunTest, TheStartSwitchesTheEngineLogOffUnlessLogKeepsIt) {
    // An unreadable stored progress is repaired, and the repair logged, in the Game scene.
    for (const bool keep : {false, true}) {
        {
            // Written anew in each pass, because the run before has repaired the stored value and
            // a second run would find nothing to log.
            std::filesystem::create_directories(dir / "data");
            engine::Preferences p(dir / "data");
            p.SetString("Progress", "not a record");
            ASSERT_TRUE(p.Save());
        }
        engine::LogCapture log;
        std::vector<std::string> args = {"--frames", "10"};
        if (keep) args.push_back("--log");
        const RunResult r = Run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(log.Contains("Stored progress is unreadable"), keep);
        // The run shares this process's log switch, so leaving it off would silence the tests that
        // follow.
        EXPECT_TRUE(engine::Log::Enabled()) << "the run's switch does not outlive it";
    }
    // What ends the run still reaches stderr.
    const RunResult bad = Run({"--frames", "x"});
    // A frame count that is not a number ends the run with status 2, and the message names the
    // option even though --log was not given.
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--frames"), std::string::npos) << bad.err;
}

}  // namespace

namespace {

// The script taps the button twice on purpose: had the first tap closed the window, the second
// would find no button and the status would be 2.
TEST_F(DrivenRunTest, TheAppUpdateActionShowsTheWindowWhoseButtonRecordsTheStorePage) {
    const RunResult r =
        RunScript("debug ShowAppUpdate\nstate\ntap UpdateButton\ntap UpdateButton\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.Lines();
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0]["Windows"].back(), "AppUpdateWindowController");
    // Showing the window alone opens nothing; the address is recorded only once the button is
    // tapped.
    EXPECT_EQ(lines[0]["OpenedUrl"], nullptr);
    // Recorded, never opened, in a scripted run; the window stays after the taps.
    EXPECT_EQ(lines[1]["OpenedUrl"],
              "https://play.google.com/store/apps/details?id=com.vardo.cuptoss");
    EXPECT_EQ(lines[1]["Windows"].back(), "AppUpdateWindowController");
}

}  // namespace
