#pragma once
// One event of the single pointer stream that mouse and touch both become.
// Positions are window pixels with the origin at the top left, y down.
#include <glm/glm.hpp>

namespace engine {

enum class PointerEventType { Down, BeginDrag, Drag, EndDrag, Up, Tap };

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};          // movement since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};  // where the pointer went down
    int pointerId = 0;
};

}  // namespace engine
