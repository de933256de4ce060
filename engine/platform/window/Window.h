#pragma once
// The game's SDL window with its OpenGL 3.3 core context: resizable,
// high-DPI aware, vsync when asked. One per run.
#include <SDL.h>

#include <glm/glm.hpp>

#include "engine/platform/window/WindowOptions.h"

namespace engine::platform {

class Window {
  public:
    Window() = default;
    ~Window() { Close(); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Logs what failed and returns false when there is no display or no GL 3.3.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    SDL_Window* Handle() const { return window_; }
    SDL_GLContext Context() const { return context_; }
    // In window points (what mouse events use) and in pixels (what GL draws).
    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;
    // Pixels per point on each axis.
    glm::vec2 PixelRatio() const;
    void Swap() { SDL_GL_SwapWindow(window_); }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool sdlStarted_ = false;
};

}  // namespace engine::platform
