// Clicks through the debug console overlay. They move the display's one
// mouse pointer, so this binary's tests run with nothing else running.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/window/DebugConsoleOverlay.h"
#include "engine/platform/window/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "sdk/debugconsole/DebugConsole.h"

using namespace engine;

// The pointer is really moved with a warp, while the button presses are pushed as events whose x
// and y stay 0, so where a click lands depends on the warp and not on the button event.
TEST(ConsoleClickTest, ClickingAnActionInTheConsoleRunsItOnce) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display: scripts/test runs these under Xvfb";
    platform::Window window;
    platform::WindowOptions options;
    options.size = {270, 480};
    options.vsync = false;
    ASSERT_TRUE(window.Open(options));
    {
        // This scope ends before window.Close(), so the overlay and then the engine are destroyed
        // while the window is still open.
        Engine engine;
        auto& render = engine.Get<render::RenderSystem>();
        render.SetBackend(std::make_unique<render::GlBackend>());
        render.SetScreenSize(window.DrawableSize());
        engine.scenes().CreateScene("Test").CreateObject("camera").AddComponent<render::Camera>();
        auto& console = engine.Get<sdk::DebugConsole>();
        int runs = 0;
        console.AddAction("Jump", [&] { ++runs; });
        platform::DebugConsoleOverlay overlay(window, console);
        console.SetOpen(true);
        // The queue is drained before the engine steps, so an event pushed just before the call is
        // handled in that same frame.
        auto frame = [&] {
            SDL_PumpEvents();
            SDL_Event e;
            while (SDL_PollEvent(&e)) overlay.Handle(e);
            engine.Step(1.0f / 60.0f);
            overlay.Draw();
            window.Swap();
        };
        // Press and release each get a frame of their own, so the two are not handled together.
        auto button = [&](Uint32 type) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.windowID = SDL_GetWindowID(window.Handle());
            SDL_PushEvent(&e);
            frame();
        };
        frame();
        // Off the button: nothing runs.
        SDL_WarpMouseInWindow(window.Handle(), 100, 300);
        frame();
        button(SDL_MOUSEBUTTONDOWN);
        button(SDL_MOUSEBUTTONUP);
        EXPECT_EQ(runs, 0);
        // The console opens at (10, 10); its first button sits under the title bar.
        SDL_WarpMouseInWindow(window.Handle(), 100, 42);
        frame();
        button(SDL_MOUSEBUTTONDOWN);
        button(SDL_MOUSEBUTTONUP);
        // One more frame after the release gives an unwanted second run the chance to show in the
        // count.
        frame();
        EXPECT_EQ(runs, 1);
        render.SetBackend(nullptr);
    }
    window.Close();
}
