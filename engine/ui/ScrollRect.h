#pragma once
// A scroll view: dragging moves `content` inside `viewport` (this object's
// own rectangle when unset), along the enabled axes, kept so the content
// covers the viewport. Everything under the viewport is clipped to it.
// `content` should be a descendant of the viewport.
//
// Normalised position: 0..1 per axis; x = 0 shows the content's left end,
// y = 1 its top (y is up inside a canvas). An axis whose content fits in the
// viewport reads 0 and cannot move.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform;

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    Event<glm::vec2> onValueChanged;  // the new normalised position

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    // The content's anchored position (UI units); kept within the scroll range.
    glm::vec2 ContentPosition() const;
    void SetContentPosition(glm::vec2 position);
    bool IsDragging() const { return dragging_; }

    // Public so elements inside the list can pass their drags on.
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    RectTransform* ViewRect() const;

private:
    // The content's rectangle in the viewport's local units.
    Rect ContentInView() const;
    glm::vec2 ScreenToView(glm::vec2 screen) const;
    // Moves the content by `delta` viewport units.
    void MoveContent(glm::vec2 delta);
    // The move that brings the content back inside its range.
    glm::vec2 ClampOffset() const;
    void Changed(glm::vec2 before);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
};

}  // namespace engine::ui
