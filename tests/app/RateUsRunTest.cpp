// The rate-us prompt as a player meets it across runs of the game: asked once
// the fifth level is completed and the victory window closed, and, rated with
// five stars, never again, also in the next start of the built program.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "tests/app/ProgramRun.h"
#include "tests/support/OfflineServices.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempFolder;

constexpr const char* kNoPopup = "no active UI object is named 'RateStar5'";

// Debug steps that clear `stages` stages, the last one completing the level.
std::string ClearStages(int stages) {
    std::string script;
    for (int i = 0; i < stages; ++i) script += "debug WinStage\nwait 2\n";
    return script;
}

class RateUsRunTest : public ::testing::Test {
protected:
    struct Result {
        int status;
        std::string out, err;
    };
    std::vector<std::string> Args(const std::string& script) {
        testing_support::WriteText(dir / "run.txt", script);
        // Without ad fill the victory window moves on 3 s after the claim, with no ad to close.
        return {"--headless",
                "--ads",
                "no-fill",
                "--data-dir",
                (dir / "data").string(),
                "--script",
                (dir / "run.txt").string()};
    }
    Result Run(const std::string& script) {
        const std::vector<std::string> args = testing_support::WithOfflineServices(Args(script));
        const std::vector<std::string_view> views(args.begin(), args.end());
        std::ostringstream out, err;
        const int status = app::Application::Run(views, out, err);
        return {status, out.str(), err.str()};
    }

    TempFolder dir;
};

TEST_F(RateUsRunTest, AskedAfterTheFifthLevelAndNeverAgainOnceRatedFiveStars) {
    // Levels 1 to 3 skipped, level 4 (three stages) completed: 4 levels done, no prompt.
    Result r = Run("debug WinLevel\ndebug WinLevel\ndebug WinLevel\nwait 1\n" + ClearStages(3) +
                   "tap ClaimButton\nwait 4\ntap RateStar5\n");
    EXPECT_NE(r.err.find(kNoPopup), std::string::npos) << r.err;

    // Level 5 (two stages) completed: not over the victory window.
    r = Run(ClearStages(2) + "tap RateStar5\n");
    EXPECT_NE(r.err.find(kNoPopup), std::string::npos) << r.err;

    // Once it is closed, the prompt; five stars open the store page.
    r = Run(ClearStages(2) +
            "tap ClaimButton\nwait 4\ntap RateStar5\ntap RateButton\n"
            "wait 1\nstate\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto state = nlohmann::json::parse(r.out);
    EXPECT_EQ(state["Level"], 5);
    EXPECT_EQ(state["OpenedUrl"],
              "https://play.google.com/store/apps/details?id=com.vardo.cuptoss");
    EXPECT_EQ(state["Windows"], nlohmann::json::array({"MainScreenWindowController"}));

    // The next start of the program: level 6 completed, no prompt.
    testing_support::RunResult next = testing_support::RunProgram(
        Args(ClearStages(2) + "tap ClaimButton\nwait 4\ntap RateStar5\n"), dir / "err.txt");
    EXPECT_NE(next.status, 0);
    EXPECT_NE(next.err.find(kNoPopup), std::string::npos) << next.err;
}

TEST_F(RateUsRunTest, TheBotAsksToBeRemindedLaterAndPlaysOn) {
    const std::vector<std::string> args = testing_support::WithOfflineServices(
        {"--headless", "--autoplay", "6", "--seed", "1", "--ads", "no-fill", "--data-dir",
         (dir / "data").string()});
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    ASSERT_EQ(app::Application::Run(views, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    int levels = 0;
    for (std::string line; std::getline(lines, line);) levels += line.starts_with("{\"level\"");
    EXPECT_EQ(levels, 6) << "the prompt after the fifth level must not hold the sixth";
}

}  // namespace
