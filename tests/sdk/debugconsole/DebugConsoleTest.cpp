/*
 * Checks how the debug console lists, runs, removes and refuses named actions. The fixture takes
 * the console from an engine built for each test, and most registered actions append a name to a
 * shared list, so that list shows which actions ran and in what order.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/debugconsole/DebugConsole.h"

using sdk::DebugConsole;

namespace {

class DebugConsoleTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    // Must stay below the engine: members are initialised in declaration order, and Get needs a
    // constructed engine.
    DebugConsole& console = engine.Get<DebugConsole>();
    std::vector<std::string> ran;
    DebugConsole::Action Record(std::string name) {
        return [this, name] { ran.push_back(name); };
    }
};

TEST_F(DebugConsoleTest, ListsActionsInOrderAndRunsThemByName) {
    console.AddAction("WinStage", Record("WinStage"));
    console.AddAction("LoseStage", Record("LoseStage"));
    EXPECT_EQ(console.ActionNames(), (std::vector<std::string>{"WinStage", "LoseStage"}));
    EXPECT_TRUE(console.Run("LoseStage"));
    EXPECT_TRUE(console.Run("WinStage"));
    EXPECT_TRUE(console.Run("WinStage"));
    EXPECT_EQ(ran, (std::vector<std::string>{"LoseStage", "WinStage", "WinStage"}));

    engine::LogCapture log;
    // Names match by exact case, and a miss returns false with a log line instead of throwing.
    EXPECT_FALSE(console.Run("winstage"));
    EXPECT_TRUE(log.Contains("No debug action named winstage"));
    EXPECT_TRUE(console.RemoveAction("WinStage"));
    EXPECT_FALSE(console.RemoveAction("WinStage"));
    EXPECT_FALSE(console.Run("WinStage"));
}

TEST_F(DebugConsoleTest, RejectsNamelessEmptyAndDuplicateActions) {
    EXPECT_THROW(console.AddAction("", Record("x")), std::invalid_argument);
    EXPECT_THROW(console.AddAction("Empty", nullptr), std::invalid_argument);
    console.AddAction("DeletePrefs", Record("first"));
    // The refused duplicate leaves the first action in place, so the run below records "first".
    EXPECT_THROW(console.AddAction("DeletePrefs", Record("second")), std::logic_error);
    console.Run("DeletePrefs");
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
}

TEST_F(DebugConsoleTest, AnActionMayRemoveItselfOrAddOthersWhileRunning) {
    console.AddAction("Once", [this] {
        ran.push_back("Once");
        // The console must keep the running callable alive after its removal, because the next
        // statement still reads the captured `this`.
        console.RemoveAction("Once");
        console.AddAction("Next", Record("Next"));
    });
    EXPECT_TRUE(console.Run("Once"));
    EXPECT_EQ(console.ActionNames(), std::vector<std::string>{"Next"});
    EXPECT_TRUE(console.Run("Next"));
    EXPECT_EQ(ran, (std::vector<std::string>{"Once", "Next"}));
}

}  // namespace
