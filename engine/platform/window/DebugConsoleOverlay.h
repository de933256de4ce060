#pragma once
// The debug console drawn with Dear ImGui over the game: the backquote key
// opens and closes it; it lists the console's actions as buttons and runs
// the one picked after the overlay has drawn. While it is open it takes the
// keyboard and the mouse events that land on it.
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
    // Draws into the current frame's back buffer when open.
    void Draw();
    static bool IsToggleKey(const SDL_Event& event);

  private:
    sdk::DebugConsole& console_;
    std::string picked_;
};

}  // namespace engine::platform
