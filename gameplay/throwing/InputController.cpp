/*
 * Carries a drag from window pixels to the three events. The pointer handlers flip y and pass the
 * point to BeginDrag, Drag and EndDrag, which work in shares of the screen. Drag and EndDrag
 * measure from startDragPoint, so BeginDrag has to come first, and the resolution it used serves
 * the whole drag.
 */
#include "gameplay/throwing/InputController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace Gameplay {
namespace {

float SignOf(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}  // the sign of 0 is +1

// |offset| over the largest counted drag, clamped to 0..1.
float Portion(float offset, float largest) {
    // The negated test also turns a NaN into 0, besides avoiding a division by zero.
    if (!(largest > 0.0f)) return 0.0f;
    const float t = std::abs(offset) / largest;
    return t < 1.0f ? t : 1.0f;
}

}  // namespace

void InputController::Awake() {
    TakeResolution();
}

void InputController::OnDestroy() {
    OnDragStartedEvent.Clear();
    OnDragEvent.Clear();
    OnDragEndedEvent.Clear();
}

void InputController::TakeResolution() {
    resolution = engine().Get<engine::ui::UiSystem>().ScreenSize();
}

glm::vec2 InputController::FromWindow(glm::vec2 p) const {
    // On a screen 800 pixels high, a y of 200 becomes 600.
    return {p.x, resolution.y - p.y};
}

void InputController::OnBeginDrag(const engine::PointerEvent& event) {
    if (InputIsLock) return;
    // The window may have been resized since the last drag.
    TakeResolution();
    BeginDrag(FromWindow(event.position));
}

void InputController::OnDrag(const engine::PointerEvent& event) {
    Drag(FromWindow(event.position));
}

void InputController::OnEndDrag(const engine::PointerEvent& event) {
    EndDrag(FromWindow(event.position));
}

void InputController::BeginDrag(glm::vec2 position) {
    if (InputIsLock || !(resolution.x > 0.0f && resolution.y > 0.0f)) return;
    freeDragPoint = position;
    startDragPoint = position / resolution;
    startDragTime = static_cast<float>(engine().time().time());
    OnDragStartedEvent(startDragPoint);
}

void InputController::Drag(glm::vec2 position) {
    if (InputIsLock || !(resolution.x > 0.0f && resolution.y > 0.0f)) return;
    const float a = position.x / resolution.x;
    const float b = position.y / resolution.y;
    float c = a - startDragPoint.x;
    float d = b - startDragPoint.y;
    if (std::abs(c) > xOffset) c = SignOf(c) * xOffset;
    if (std::abs(d) > yOffset) d = SignOf(d) * yOffset;
    const float tx = Portion(c, xOffset);
    const float ty = Portion(d, yOffset);
    // The curves see only 0..1, so the sign is put back outside them. With xOffset 0.5, a drag
    // from 0.5 to 0.25 gives tx = 0.5 and sx = -1. The vertical drag ends up in z.
    const float sx = SignOf(a - startDragPoint.x);
    const float sy = SignOf(b - startDragPoint.y);
    OnDragEvent(glm::vec3(sx * xCurve.Evaluate(tx) * xMaxValue, 0.0f,
                          sy * yCurve.Evaluate(ty) * yMaxValue));
}

void InputController::EndDrag(glm::vec2 position) {
    if (InputIsLock || !(resolution.x > 0.0f && resolution.y > 0.0f)) return;
    // The raw offset, with neither the clamp nor the curves that Drag applies.
    OnDragEndedEvent(position / resolution - startDragPoint);
}

}  // namespace Gameplay
