#pragma once
// The windowed run: opens the window, gives the renderer its OpenGL
// backend, then each frame pumps events (the debug overlay first, then the
// window's life, then the pointer stream), steps the engine, draws the
// overlay (with the glow of any haptic tap), tells onFrameDrawn, takes the
// screenshot if one is due and swaps, keeping to the
// engine's target frame rate. Ends when the engine is asked to quit or
// after `options.frames` frames; shuts the engine down before the GL
// context goes (unless the window never opened). What failed is also logged.
#include "engine/platform/window/WindowOptions.h"

namespace engine {
class Engine;
}

namespace engine::platform {

enum class WindowedResult { Done, NoWindow, NoRenderer, ScreenshotFailed };

WindowedResult RunWindowed(Engine& engine, const WindowOptions& options);

}  // namespace engine::platform
