/*
 * Runs the game as one loop: drain the events, step the engine, draw, swap, then sleep when vsync
 * does not already set the pace. An event claimed by the overlay or the lifecycle mapper goes no
 * further; the rest reach the key callback and the pointer mapper. The order of declarations in
 * RunWindowed matters, since locals are destroyed in reverse: the overlay and mappers go first,
 * then the renderer's backend, and last the window with its GL context.
 */
#include "engine/platform/window/WindowedLoop.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/window/DebugConsoleOverlay.h"
#include "engine/platform/window/HapticPulse.h"
#include "engine/platform/window/PointerMapper.h"
#include "engine/platform/window/Screenshot.h"
#include "engine/platform/window/Window.h"
#include "engine/platform/window/WindowEventMapper.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "sdk/debugconsole/DebugConsole.h"

namespace engine::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Sleeps to keep frames `1 / fps` apart; does nothing for fps <= 0 (vsync decides).
class FramePacer {
public:
    void Wait(int fps) {
        const Clock::time_point now = Clock::now();
        if (fps <= 0) {
            next_ = now;
            return;
        }
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        // Counts from the previous deadline, not from now, so a frame's work comes out of its
        // sleep. At 50 fps the period is 20 ms, and 5 ms of work leaves 15 ms to sleep.
        next_ += period;
        // More than a period off in either direction starts a new schedule; otherwise a long stall
        // would be followed by a burst of frames with no sleep.
        if (next_ < now - period || next_ > now + period) next_ = now;  // fell behind or changed
        std::this_thread::sleep_until(next_);
    }
    void Reset() { next_ = Clock::now(); }

private:
    Clock::time_point next_ = Clock::now();
};

// The rate to sleep to, or 0 when vsync already holds frames to it: waiting
// for a deadline on top of vsync would miss every other refresh.
int PacedFrameRate(const Window& window, int target) {
    if (target <= 0 || SDL_GL_GetSwapInterval() == 0) return target;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window.Handle());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return target;
    // On a 60 Hz display a target of 30 is slept to, while 59 and above give 0 and leave the pace
    // to vsync.
    return target < mode.refresh_rate - 1 ? target : 0;
}

}  // namespace

WindowedResult RunWindowed(Engine& engine, const WindowOptions& options) {
    Window window;
    if (!window.Open(options)) return WindowedResult::NoWindow;
    auto& render = engine.Get<render::RenderSystem>();
    try {
        render.SetBackend(std::make_unique<render::GlBackend>());
    } catch (const std::exception& e) {
        Log::Error("Cannot start the renderer: {}", e.what());
        return WindowedResult::NoRenderer;
    }
    // The GL objects go before the context, even when a frame throws.
    struct BackendRelease {
        render::RenderSystem& render;
        ~BackendRelease() { render.SetBackend(nullptr); }
    } release{render};
    auto& console = engine.Get<sdk::DebugConsole>();
    WindowedResult result = WindowedResult::Done;
    {
        DebugConsoleOverlay overlay(window, console);
        PointerMapper pointers(options.onPointer);
        WindowEventMapper lifecycle(engine);
        HapticPulse pulse;
        auto fitScreen = [&] {
            const glm::ivec2 pixels = window.DrawableSize();
            render.SetScreenSize(pixels);
            pointers.SetScreen(glm::vec2(pixels), window.PixelRatio());
            if (options.onScreenSize) options.onScreenSize(pixels);
        };
        fitScreen();

        const bool screenshot = !options.screenshotPath.empty();
        // A screenshot turns -1 into one frame, but an explicit 0 stays 0: the loop is skipped and
        // the missing picture is reported below.
        const int frames = screenshot && options.frames < 0 ? 1 : options.frames;
        FramePacer pacer;
        Clock::time_point last = Clock::now();
        bool firstFrame = true;
        bool shot = false;
        int frame = 0;
        while (!engine.QuitRequested() && frames != 0) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                // Noted before the overlay sees the event, to catch the moment the console opens.
                // Pointers held then must be cancelled, as the open console may take their
                // release.
                const bool wasOpen = console.IsOpen();
                if (overlay.Handle(e)) {
                    if (!wasOpen && console.IsOpen()) pointers.CancelAll();
                    continue;
                }
                // Each `continue` here moves on to the next queued event; only Ignored leaves the
                // switch and reaches the game's input.
                switch (lifecycle.Handle(e)) {
                    case WindowEventMapper::Result::FocusLost:
                        pointers.CancelAll();
                        continue;
                    case WindowEventMapper::Result::Resized:
                        fitScreen();
                        continue;
                    case WindowEventMapper::Result::Handled:
                        continue;
                    case WindowEventMapper::Result::Ignored:
                        break;
                }
                if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && options.onKeyDown)
                    options.onKeyDown(e.key.keysym.sym);
                pointers.Handle(e);
            }
            if (engine.QuitRequested()) break;
            if (lifecycle.Paused()) {
                // Minimised: no frames, like a phone app in the background.
                SDL_WaitEventTimeout(nullptr, 100);
                // Restarts both clocks, so that the time spent paused does not arrive as one huge
                // step on the first frame back.
                last = Clock::now();
                pacer.Reset();
                continue;
            }

            const Clock::time_point now = Clock::now();
            float dt = options.fixedDeltaTime;
            if (dt <= 0.0f) {
                const int fps = engine.time().targetFrameRate();
                // The first frame has no earlier one to measure from, so it takes the nominal
                // step: 1/30 s at a target of 30, or 1/60 s with no target.
                dt = firstFrame ? 1.0f / static_cast<float>(fps > 0 ? fps : 60)
                                : std::chrono::duration<float>(now - last).count();
            }
            last = now;
            firstFrame = false;
            engine.Step(dt);
            overlay.Draw(pulse.Strength());
            // Ages the glow after drawing, so a tap made during this step is shown once at its
            // full peak.
            pulse.Advance(dt);
            if (options.onFrameDrawn) options.onFrameDrawn();
            ++frame;
            const bool lastFrame = frames > 0 && frame >= frames;
            // Has to come before the swap, after which the contents of the back buffer are
            // undefined.
            if (screenshot && lastFrame) {
                shot = true;
                if (WriteScreenshot(render, options.screenshotPath)) {
                    Log::Info("Screenshot of frame {} written to {}", frame,
                              options.screenshotPath);
                } else {
                    Log::Error("Screenshot of frame {} was not written", frame);
                    result = WindowedResult::ScreenshotFailed;
                }
            }
            window.Swap();
            if (lastFrame) break;
            pacer.Wait(PacedFrameRate(window, engine.time().targetFrameRate()));
        }
        // Reached when the engine quits before the last frame, or when no frame was asked for.
        if (screenshot && !shot) {
            Log::Error("The run ended before the frame of the screenshot");
            result = WindowedResult::ScreenshotFailed;
        }
        // Components hear about the quit while the GL context still exists.
        engine.Shutdown();
    }
    return result;
}

}  // namespace engine::platform
