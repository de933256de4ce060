/*
 * Tests the text scripts that drive a run, first as text and then in a running engine.
 * Script::Parse gives either a list of commands or the first error with its line. A good list is
 * moved into a ScriptRunner component, which must be configured before the engine steps. The
 * runner's work is then judged from outside, by the engine's quit request and the state of the
 * debug console.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "sdk/debugconsole/DebugConsole.h"

using app::Script;
using Kind = app::ScriptCommand::Kind;

namespace {

TEST(ScriptTest, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    // Besides the commands, the text holds a comment line, an empty line, indentation, a comment
    // after a command, a Windows line ending and a last line with no newline.
    const auto r = Script::Parse(
        "# a scripted run\n"
        "\n"
        "wait 1.5\n"
        "  drag 270 800 270 500 0.25   # aim up\n"
        "tap Play\r\n"
        "debug WinStage\n"
        "focus lost\n"
        "focus gained\n"
        "state\n"
        "key backquote\n"
        "key q\n"
        "screenshot shots/aim.png\n"
        "quit");
    ASSERT_TRUE(r.ok()) << r.error;
    // Thirteen lines, less the comment line and the empty one.
    ASSERT_EQ(r.commands.size(), 11u);
    EXPECT_EQ(r.commands[0].kind, Kind::Wait);
    EXPECT_EQ(r.commands[0].line, 3);
    EXPECT_FLOAT_EQ(r.commands[0].seconds, 1.5f);
    EXPECT_EQ(r.commands[1].kind, Kind::Drag);
    EXPECT_EQ(r.commands[1].from, glm::vec2(270, 800));
    EXPECT_EQ(r.commands[1].to, glm::vec2(270, 500));
    EXPECT_FLOAT_EQ(r.commands[1].seconds, 0.25f);
    // The carriage return before the newline must not become part of the name, or no object would
    // match it.
    EXPECT_EQ(r.commands[2].name, "Play");
    EXPECT_EQ(r.commands[3].kind, Kind::Debug);
    EXPECT_EQ(r.commands[3].name, "WinStage");
    EXPECT_FALSE(r.commands[4].focused);
    EXPECT_TRUE(r.commands[5].focused);
    EXPECT_EQ(r.commands[6].kind, Kind::State);
    EXPECT_EQ(r.commands[7].kind, Kind::Key);
    EXPECT_EQ(r.commands[7].key, SDLK_BACKQUOTE);
    EXPECT_EQ(r.commands[8].key, SDLK_q);
    EXPECT_EQ(r.commands[9].kind, Kind::Screenshot);
    EXPECT_EQ(r.commands[9].name, "shots/aim.png");
    EXPECT_EQ(r.commands[10].kind, Kind::Quit);
    EXPECT_EQ(r.commands[10].line, 13);
}

TEST(ScriptTest, APressMovesAndReleasesAsThreeCommands) {
    const auto r = Script::Parse("press 270 800\nmove 265.5 600\nrelease\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 3u);
    EXPECT_EQ(r.commands[0].kind, Kind::Press);
    EXPECT_EQ(r.commands[0].from, glm::vec2(270, 800));
    EXPECT_EQ(r.commands[1].kind, Kind::Move);
    // A press keeps its point in from and a move keeps it in to. The half pixel shows that
    // coordinates are not rounded.
    EXPECT_EQ(r.commands[1].to, glm::vec2(265.5f, 600));
    EXPECT_EQ(r.commands[2].kind, Kind::Release);
}

TEST(ScriptTest, RejectsTheFirstBadLineByNumber) {
    struct Case {
        const char* text;
        int line;
        const char* error;
    };
    const Case cases[] = {
        {"jump 3", 1, "unknown command 'jump'"},
        {"state\n\nwait", 3, "wait takes SECONDS"},
        {"wait soon", 1, "'soon' is not a number"},
        {"wait -1", 1, "'-1' seconds is negative"},
        {"wait nan", 1, "'nan' is not a number"},
        {"wait 1 2", 1, "wait takes SECONDS"},
        {"drag 1 2 3 4", 1, "drag takes X1 Y1 X2 Y2 SECONDS"},
        {"drag 1 2 x 4 0.1", 1, "'x' is not a number"},
        {"press 1", 1, "press takes X Y"},
        {"move 1 y", 1, "'y' is not a number"},
        {"release 1 2", 1, "release takes nothing"},
        {"tap", 1, "tap takes NAME"},
        {"debug", 1, "debug takes ACTION"},
        {"focus away", 1, "focus takes 'lost' or 'gained'"},
        {"state now", 1, "state takes nothing"},
        {"key", 1, "key takes NAME"},
        {"key Backquote", 1,
         "unknown key 'Backquote' (known: backquote, escape, space, return, tab, backspace, a to "
         "z, 0 to 9)"},
        {"key ab", 1,
         "unknown key 'ab' (known: backquote, escape, space, return, tab, backspace, "
         "a to z, 0 to 9)"},
        {"screenshot", 1, "screenshot takes FILE"},
        {"screenshot a.png b.png", 1, "screenshot takes FILE"},
        {"wait 1\nquit please\nbogus", 2, "quit takes nothing"},
    };
    for (const Case& c : cases) {
        const auto r = Script::Parse(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.errorLine, c.line) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        // One bad line discards the good ones before it too, such as the "wait 1" of the last row,
        // so a faulty script never runs halfway.
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(ScriptRunnerTest, HeadlessTheBackquoteKeyOpensAndClosesTheDebugConsole) {
    // Two presses show that the key toggles and does not merely open; the a key shows that other
    // keys leave the console alone.
    const struct {
        const char* script;
        bool open;
    } cases[] = {
        {"key backquote", true}, {"key backquote\nkey backquote", false}, {"key a", false}};
    for (const auto& c : cases) {
        // Each case gets a new engine, so a console opened by one script is not still open for the
        // next.
        engine::Engine engine;
        auto parsed = Script::Parse(c.script);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        std::ostringstream out, err;
        engine.scenes()
            .PersistentScene()
            .CreateObject("ScriptRunner")
            .AddComponent<app::ScriptRunner>()
            .Configure(std::move(parsed.commands), "run.txt", out, err);
        engine.Step(1.0f / 60.0f);
        // None of these scripts says quit: running out of commands ends the run by itself. One
        // step is enough for both key presses and the end.
        EXPECT_TRUE(engine.QuitRequested()) << err.str();
        EXPECT_EQ(engine.Get<sdk::DebugConsole>().IsOpen(), c.open) << c.script;
        engine.Shutdown();
    }
}

}  // namespace

namespace {

TEST(ScriptRunnerTest, ARunnerHeldForASceneStartsOnceThatSceneIsLoaded) {
    engine::Engine engine;
    auto parsed = Script::Parse("quit");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    std::ostringstream out, err;
    auto& runner = engine.scenes()
                       .PersistentScene()
                       .CreateObject("ScriptRunner")
                       .AddComponent<app::ScriptRunner>();
    runner.Configure(std::move(parsed.commands), "run.txt", out, err);
    // Set before the first step, because an unheld runner would carry out the quit in that very
    // step.
    runner.StartAfterScene("Ui");
    // A scene with another name must not release the runner, even after several frames.
    engine.scenes().CreateScene("Game");
    engine.StepFrames(3, 1.0f / 60.0f);
    EXPECT_FALSE(engine.QuitRequested()) << "no command before the scene is in";
    engine.scenes().CreateScene("Ui");
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(engine.QuitRequested());
    engine.Shutdown();
}

}  // namespace
