/*
 * Checks how SDL window events become focus, pause and quit calls on the engine, and which text
 * gives a window size. WindowEventMapper remembers the current focus and pause state, so
 * components hear of changes only, while Handle still returns a result for a repeated event. The
 * steps of the first test therefore depend on their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/window/WindowEventMapper.h"
#include "engine/platform/window/WindowOptions.h"

using engine::platform::ParseWindowSize;
using engine::platform::WindowEventMapper;
using Result = WindowEventMapper::Result;

namespace {

// Writes the calls it receives to a list owned by the test; `calls` must be set before the first
// event is handled.
struct Listener : engine::Component {
    std::vector<std::string>* calls = nullptr;
    void OnApplicationFocus(bool f) override { calls->push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { calls->push_back(p ? "pause" : "resume"); }
};

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

}  // namespace

TEST(WindowEventMapperTest, ReportsEachChangeOfFocusAndPauseOnce) {
    engine::Engine engine;
    std::vector<std::string> calls;
    engine.scenes().CreateScene("s").CreateObject("l").AddComponent<Listener>().calls = &calls;
    WindowEventMapper mapper(engine);
    // The doubled events return the same result each time but add one call between them.
    // Minimizing reports FocusLost even though the focus went a step earlier, and adds only
    // "pause" to the calls.
    const struct {
        Uint8 event;
        Result result;
    } steps[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, Result::Handled},
        {SDL_WINDOWEVENT_FOCUS_GAINED, Result::Handled},
        {SDL_WINDOWEVENT_FOCUS_LOST, Result::FocusLost},
        {SDL_WINDOWEVENT_MINIMIZED, Result::FocusLost},
        {SDL_WINDOWEVENT_MINIMIZED, Result::FocusLost},
        {SDL_WINDOWEVENT_RESTORED, Result::Handled},
        {SDL_WINDOWEVENT_RESTORED, Result::Handled},
        {SDL_WINDOWEVENT_FOCUS_GAINED, Result::Handled},
        {SDL_WINDOWEVENT_SIZE_CHANGED, Result::Resized},
        {SDL_WINDOWEVENT_MOVED, Result::Ignored},
    };
    for (const auto& s : steps) EXPECT_EQ(mapper.Handle(WindowEvent(s.event)), s.result);
    EXPECT_EQ(calls, (std::vector<std::string>{"focus", "blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(mapper.Paused());
    // Checked before SDL_QUIT is sent, so the request seen below is known to come from that event.
    EXPECT_FALSE(engine.QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(mapper.Handle(quit), Result::Handled);
    EXPECT_TRUE(engine.QuitRequested());
    // Ends the engine while `calls`, which the listener points at, still exists; as the later
    // local it is destroyed before `engine`.
    engine.Shutdown();
}

TEST(WindowOptionsTest, WindowSizesParseOnlyWhenBothSidesAreSensible) {
    EXPECT_EQ(ParseWindowSize("540x960"), glm::ivec2(540, 960));
    // The smallest and the largest side allowed, with a capital X as separator.
    EXPECT_EQ(ParseWindowSize("1X8192"), glm::ivec2(1, 8192));
    // Past what a display shows, a window only costs memory.
    for (const char* bad :
         {"", "540", "x960", "540x", "0x960", "540x-1", "540x960x2", "+540x960", "540 x 960",
          "99999x10", "a540x960", "540x96O", "8193x960", "16384x16384"})
        EXPECT_FALSE(ParseWindowSize(bad)) << bad;
}
