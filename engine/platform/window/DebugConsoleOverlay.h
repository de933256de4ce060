#pragma once
// What Dear ImGui draws over the game: the debug console and the glow of a
// haptic tap (HapticPulse). The backquote key opens and closes the console;
// it lists the console's actions as buttons and runs the one picked after
// the overlay has drawn. While it is open it takes the keyboard and the
// mouse events that land on it.
#include <SDL.h>

#include <string>

namespace sdk {
class DebugConsole;
}

namespace engine::platform {

class Window;

class DebugConsoleOverlay {
public:
    DebugConsoleOverlay(Window& window, sdk::DebugConsole& console);
    ~DebugConsoleOverlay();
    DebugConsoleOverlay(const DebugConsoleOverlay&) = delete;
    DebugConsoleOverlay& operator=(const DebugConsoleOverlay&) = delete;

    // True when the overlay took the event, so the game must not see it.
    bool Handle(const SDL_Event& event);
    // Draws into the current frame's back buffer: the console when open, and
    // a glow along the edges of the given opacity (0: none).
    void Draw(float pulse = 0.0f);
    static bool IsToggleKey(const SDL_Event& event);

private:
    void DrawConsoleWindow(bool& open);
    static void DrawPulse(float pulse);

    sdk::DebugConsole& console_;
    std::string picked_;
};

}  // namespace engine::platform
