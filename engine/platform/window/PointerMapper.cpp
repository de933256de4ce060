/*
 * Keeps a list of the pressed pointers and turns raw SDL events into calls of the sink, which all
 * go through Send. Handle converts positions to pixels; Down then adds an entry, Move updates it
 * and Release removes it. The sink runs synchronously and may call back into the mapper, so
 * entries are copied or looked up again around a send. SetScreen has to follow each resize, or
 * positions are scaled by the old size.
 */
#include "engine/platform/window/PointerMapper.h"

#include <algorithm>

namespace engine::platform {

void PointerMapper::SetScreen(glm::vec2 pixelSize, glm::vec2 pixelsPerPoint) {
    screen_ = pixelSize;
    scale_ = pixelsPerPoint;
    // At 2 pixels per point the threshold becomes 20 pixels. This replaces a value given earlier
    // to SetDragThreshold.
    threshold_ = kDefaultDragThreshold * std::max(pixelsPerPoint.x, pixelsPerPoint.y);
}

bool PointerMapper::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            Down(-1, glm::vec2(e.button.x, e.button.y) * scale_);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            Release(-1, glm::vec2(e.button.x, e.button.y) * scale_, false);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            // Motion with no button held still counts as handled, but sends nothing.
            if (Press* p = Find(-1)) Move(*p, glm::vec2(e.motion.x, e.motion.y) * scale_);
            return true;
        case SDL_FINGERDOWN:
            Down(e.tfinger.fingerId, glm::vec2(e.tfinger.x, e.tfinger.y) * screen_);
            return true;
        case SDL_FINGERUP:
            Release(e.tfinger.fingerId, glm::vec2(e.tfinger.x, e.tfinger.y) * screen_, false);
            return true;
        case SDL_FINGERMOTION:
            if (Press* p = Find(e.tfinger.fingerId))
                Move(*p, glm::vec2(e.tfinger.x, e.tfinger.y) * screen_);
            return true;
        default:
            return false;
    }
}

void PointerMapper::CancelAll() {
    while (!pressed_.empty()) Release(pressed_.back().finger, pressed_.back().last, true);
}

PointerMapper::Press* PointerMapper::Find(int64_t finger) {
    for (Press& p : pressed_)
        if (p.finger == finger) return &p;
    return nullptr;
}

int PointerMapper::FreeFingerId() const {
    // Takes the lowest id not in use: with fingers 1 and 2 down, lifting 1 lets the next finger be
    // 1 again.
    for (int id = 1;; ++id)
        if (std::none_of(pressed_.begin(), pressed_.end(),
                         [&](const Press& p) { return p.id == id; }))
            return id;
}

void PointerMapper::Down(int64_t finger, glm::vec2 position) {
    // A press that never saw its release (lost outside the window) ends first.
    if (Find(finger)) Release(finger, Find(finger)->last, true);
    Press p;
    p.id = finger < 0 ? 0 : FreeFingerId();
    p.finger = finger;
    p.pressPosition = p.last = position;
    pressed_.push_back(p);
    Send(PointerEventType::Down, p, position, glm::vec2(0.0f));
}

void PointerMapper::Move(Press& p, glm::vec2 position) {
    if (position == p.last) return;
    // Below the threshold `last` stays put, so BeginDrag carries the whole distance. With a
    // threshold of 10, a press at x 100 moved to 104 sends nothing, and then at 112 sends
    // BeginDrag with a delta of 12.
    if (!p.dragging && glm::length(position - p.pressPosition) < threshold_) return;
    const PointerEventType type = p.dragging ? PointerEventType::Drag : PointerEventType::BeginDrag;
    const glm::vec2 delta = position - p.last;
    p.dragging = true;
    p.last = position;
    // Sent from a copy: the sink may press or release pointers, which moves `p`.
    const Press sent = p;
    Send(type, sent, position, delta);
}

void PointerMapper::Release(int64_t finger, glm::vec2 position, bool cancelled) {
    Press* found = Find(finger);
    if (!found) return;
    Move(*found, position);  // the release may land further than the last move
    found = Find(finger);    // the sink may have released it meanwhile
    if (!found) return;
    const Press p = *found;
    // The entry goes before anything is sent, so a sink that calls back finds this pointer already
    // released.
    std::erase_if(pressed_, [&](const Press& q) { return q.finger == finger; });
    // The delta is zero for a drag, whose last move was just sent. A press at x 100 released at
    // 104 without dragging reports 4 here.
    Send(PointerEventType::Up, p, position, position - p.last);
    if (p.dragging)
        Send(PointerEventType::EndDrag, p, position, glm::vec2(0.0f));
    else if (!cancelled)
        Send(PointerEventType::Tap, p, position, glm::vec2(0.0f));
}

void PointerMapper::Send(PointerEventType type, const Press& p, glm::vec2 position,
                         glm::vec2 delta) {
    if (!sink_) return;
    PointerEvent e;
    e.type = type;
    e.position = position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.pointerId = p.id;
    sink_(e);
}

}  // namespace engine::platform
