#pragma once
// Reports the window's life to the engine: quit requests, focus lost and
// regained, minimised (paused) and restored, each once per change.
#include <SDL.h>

#include <optional>

namespace engine {
class Engine;
}

namespace engine::platform {

class WindowEventMapper {
  public:
    explicit WindowEventMapper(Engine& engine) : engine_(engine) {}

    enum class Result { Ignored, Handled, FocusLost, Resized };
    Result Handle(const SDL_Event& event);
    bool Paused() const { return paused_; }

  private:
    void SetFocus(bool focused);
    void SetPaused(bool paused);

    Engine& engine_;
    std::optional<bool> focused_;  // the first report always goes out
    bool paused_ = false;
};

}  // namespace engine::platform
