#pragma once
// The windowed run: opens the window, gives the renderer its OpenGL
// backend, then each frame pumps events (the debug overlay first, then the
// window's life, then the pointer stream), steps the engine, draws the
// overlay, takes the screenshot if one is due and swaps, keeping to the
// engine's target frame rate. Ends when the engine is asked to quit or
// after `options.frames` frames; shuts the engine down before the GL
// context goes.
#include "engine/platform/window/WindowOptions.h"

namespace engine {
class Engine;
}

namespace engine::platform {

// 0 on success; 1 when the window cannot open or the screenshot cannot be written.
int RunWindowed(Engine& engine, const WindowOptions& options);

}  // namespace engine::platform
