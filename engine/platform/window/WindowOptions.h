#pragma once
// How the windowed run opens its window and when it ends.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/platform/PointerEvent.h"

namespace engine::platform {

// The largest side a window may have, in points: about what the largest
// displays show, and a bound on the memory of its frames.
inline constexpr int kMaxWindowSide = 8192;

struct WindowOptions {
    glm::ivec2 size{540, 960};  // in window points; high-DPI screens get more pixels
    std::string title = "Cup Toss";
    bool vsync = true;
    // Below 0 runs until the engine is asked to quit; otherwise quits after
    // that many frames (0: opens the window and closes it again).
    int frames = -1;
    // Written as a PNG after the last frame; without a frame count the run
    // draws one frame.
    std::string screenshotPath;
    // 0 steps the engine by real time; otherwise by exactly this much per frame,
    // so a screenshot run draws the same picture every time.
    float fixedDeltaTime = 0.0f;
    // Receives the pointer stream (mouse and touch) the debug overlay leaves.
    std::function<void(const PointerEvent&)> onPointer;
    // Told each key press the debug overlay leaves (an SDL key code; no repeats).
    std::function<void(int)> onKeyDown;
    // Told the screen's size in pixels when the window opens and after each
    // resize (the renderer is told by the loop itself).
    std::function<void(glm::ivec2)> onScreenSize;
    // Called once a frame is drawn, before it is shown: the back buffer
    // holds the frame (scripted screenshots read it here).
    std::function<void()> onFrameDrawn;
};

// "WxH" (for example "540x960") with both sides from 1 to kMaxWindowSide, else empty.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text);

}  // namespace engine::platform
