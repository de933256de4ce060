#pragma once
// Turns SDL mouse and touch events into the one pointer stream, in screen
// pixels (origin top left). Per pointer: Down on press; BeginDrag once it
// has moved the drag threshold from where it went down, then Drag for each
// move; on release Up, then EndDrag after a drag or Tap otherwise. Each
// event's delta is the movement since the previous event of that pointer.
// The mouse is pointer 0, fingers 1 and up; touches that SDL also reports as
// mouse events are taken once, as touches.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/PointerEvent.h"

namespace engine::platform {

class PointerMapper {
  public:
    using Sink = std::function<void(const PointerEvent&)>;
    static constexpr float kDefaultDragThreshold = 10.0f;  // in window points

    explicit PointerMapper(Sink sink) : sink_(std::move(sink)) {}

    // Mouse positions come in window points and are scaled by `pixelsPerPoint`;
    // finger positions come as 0..1 of the window and are scaled by the pixel size.
    void SetScreen(glm::vec2 pixelSize, glm::vec2 pixelsPerPoint);
    // In pixels; defaults to kDefaultDragThreshold points.
    void SetDragThreshold(float pixels) { threshold_ = pixels; }
    float DragThreshold() const { return threshold_; }

    // True when the event was a pointer event.
    bool Handle(const SDL_Event& event);
    // Releases every pressed pointer without a tap (focus lost, overlay opened).
    void CancelAll();
    bool AnyPressed() const { return !pressed_.empty(); }

  private:
    struct Press {
        int id = 0;
        int64_t finger = -1;  // SDL finger id, -1 for the mouse
        glm::vec2 pressPosition{0.0f};
        glm::vec2 last{0.0f};  // position of the last event sent
        bool dragging = false;
    };
    Press* Find(int64_t finger);
    void Down(int64_t finger, glm::vec2 position);
    void Move(Press& press, glm::vec2 position);
    void Release(int64_t finger, glm::vec2 position, bool cancelled);
    void Send(PointerEventType type, const Press& press, glm::vec2 position, glm::vec2 delta);
    int FreeFingerId() const;

    Sink sink_;
    std::vector<Press> pressed_;
    glm::vec2 screen_{540.0f, 960.0f};
    glm::vec2 scale_{1.0f};
    float threshold_ = kDefaultDragThreshold;
};

}  // namespace engine::platform
