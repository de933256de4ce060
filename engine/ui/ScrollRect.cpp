/*
 * Scrolls by moving the content's Transform, measuring in the viewport's local units. A drag
 * records where pointer and content started, places the content from those on each event, then
 * pulls it back with ClampOffset. Code that moves the content reads NormalizedPosition first and
 * passes it to Changed, which raises the event only on a difference. MoveContent and ClampOffset
 * use content and view unchecked, so their callers test both.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

RectTransform* ScrollRect::ViewRect() const {
    if (viewport) return viewport.Get();
    return gameObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ContentInView() const {
    RectTransform* view = ViewRect();
    if (!content || !view) return {};
    const glm::mat4 toView = view->transform().WorldToLocal();
    glm::vec2 lo(1e30f), hi(-1e30f);
    // Going through world corners takes in any scale or rotation between the two; the result is
    // the enclosing box.
    for (glm::vec2 c : content->WorldCorners()) {
        const glm::vec2 p(toView * glm::vec4(c, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

glm::vec2 ScrollRect::ScreenToView(glm::vec2 screen) const {
    RectTransform* view = ViewRect();
    const float height = engine().Get<UiSystem>().ScreenSize().y;
    // Window y points down and world y up, hence the flip before converting.
    return glm::vec2(view->transform().InverseTransformPoint({screen.x, height - screen.y, 0.0f}));
}

void ScrollRect::MoveContent(glm::vec2 delta) {
    if (delta == glm::vec2(0.0f)) return;
    Transform& view = ViewRect()->transform();
    Transform& t = content->transform();
    const glm::vec3 pivotInView = view.InverseTransformPoint(t.Position());
    // Through world space, so any parent chain between viewport and content
    // works; the RectTransform picks the move up as a new anchored position.
    t.SetPosition(view.TransformPoint(pivotInView + glm::vec3(delta, 0.0f)));
}

glm::vec2 ScrollRect::ClampOffset() const {
    const Rect c = ContentInView();
    const Rect v = ViewRect()->GetRect();
    const glm::vec2 pivot = content->Pivot();
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float lo = c.min[axis], hi = c.Max()[axis];
        const float excess = v.size[axis] - c.size[axis];
        // Widens the range to the view's size, so any shift from the resting place shows as a gap.
        // With a view of 0..100, content of 60 and pivot 1, content at 40..100 becomes 0..100 and
        // needs no move.
        if (excess > 0.0f) {  // shorter than the view: held where its pivot puts it
            lo -= excess * pivot[axis];
            hi += excess * (1.0f - pivot[axis]);
        }
        // A gap at the low end moves the content down or left, one at the high end up or right. A
        // low edge at -40 in a view starting at -50 gives -10.
        if (lo > v.min[axis])
            offset[axis] = v.min[axis] - lo;
        else if (hi < v.Max()[axis])
            offset[axis] = v.Max()[axis] - hi;
    }
    return offset;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    if (!content || !ViewRect()) return glm::vec2(0.0f);
    const Rect c = ContentInView();
    const Rect v = ViewRect()->GetRect();
    glm::vec2 n(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = c.size[axis] - v.size[axis];
        // Content of 300 in a view of 100 has a range of 200; with 50 hidden before the view's low
        // edge this reads 0.25. Content that fits stays at 0, which also avoids dividing by zero.
        if (range > 0.0f) n[axis] = (v.min[axis] - c.min[axis]) / range;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    if (!content || !ViewRect()) return;
    const glm::vec2 before = NormalizedPosition();
    const Rect c = ContentInView();
    const Rect v = ViewRect()->GetRect();
    glm::vec2 delta(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = c.size[axis] - v.size[axis];
        if (range <= 0.0f) continue;
        const float n = std::clamp(position[axis], 0.0f, 1.0f);
        // The inverse of NormalizedPosition: finds where the content's low edge must be and moves
        // it there. The horizontal and vertical flags are not consulted here.
        delta[axis] = (v.min[axis] - n * range) - c.min[axis];
    }
    MoveContent(delta);
    Changed(before);
}

glm::vec2 ScrollRect::ContentPosition() const {
    return content ? content->AnchoredPosition() : glm::vec2(0.0f);
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    if (!content || !ViewRect()) return;
    const glm::vec2 before = NormalizedPosition();
    content->SetAnchoredPosition(position);
    // The position is applied first, since ClampOffset measures the content where it now stands.
    MoveContent(ClampOffset());
    Changed(before);
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!content || !ViewRect()) return;
    dragging_ = true;
    pointerStart_ = ScreenToView(event.position);
    contentStart_ =
        glm::vec2(ViewRect()->transform().InverseTransformPoint(content->transform().Position()));
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!dragging_ || !content || !ViewRect()) return;
    const glm::vec2 before = NormalizedPosition();
    // Measured from the start of the drag rather than the last event, so clamping adds no drift:
    // after pulling past an end, the pointer must come back the same distance before the content
    // moves.
    glm::vec2 target = contentStart_ + (ScreenToView(event.position) - pointerStart_);
    const glm::vec2 now =
        glm::vec2(ViewRect()->transform().InverseTransformPoint(content->transform().Position()));
    // A locked axis keeps its current position, not the one at the start of the drag, so a move
    // made meanwhile is not undone.
    if (!horizontal) target.x = now.x;
    if (!vertical) target.y = now.y;
    MoveContent(target - now);
    MoveContent(ClampOffset());
    Changed(before);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::Changed(glm::vec2 before) {
    const glm::vec2 after = NormalizedPosition();
    if (after != before) onValueChanged(after);
}

}  // namespace engine::ui
