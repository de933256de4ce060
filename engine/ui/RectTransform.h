#pragma once
// The rectangle of a UI object, placed relative to its parent's rectangle.
//
// Anchors (0..1 across the parent) pick a point or, when min and max differ,
// an area of the parent; the pivot (0..1 across this rectangle) is the point
// that sits at the anchors plus `anchoredPosition`; the size is the anchor
// area's size plus `sizeDelta`. Units are the canvas's reference pixels.
//
// Inside a canvas y points up (0 at the bottom), as in most mobile engines;
// only the draw list, hit tests and ScreenRect() use window pixels with y
// down. The object's Transform follows: its local position is the pivot in
// the parent's units, so world positions are window pixels with y up and the
// Transform's scale and rotation apply to the rectangle. Moving the Transform
// directly (transform().SetPosition) moves the rectangle's anchored position.
// Adding a RectTransform takes over the object's local x and y.
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {
class Scene;
template <class T>
class FieldSet;
}  // namespace engine

namespace engine::ui {

class RectTransform final : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 v);
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 v);
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 v);
    // Edges relative to the anchor corners: lower-left and upper-right offsets.
    // Sets position and size delta together, as stretching layouts want.
    void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);

    // The rectangle in local units, relative to the pivot.
    Rect GetRect() const { return {-pivot_ * size_, size_}; }
    glm::vec2 Size() const { return size_; }
    // Corners in world space (window pixels, y up under a canvas):
    // bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> WorldCorners() const;
    // Bounds in window pixels, y down: x, y (top-left), width, height.
    glm::vec4 ScreenRect() const;
    glm::vec2 ScreenCenter() const;

    // Recomputes this rectangle from its parent's, then its children's.
    // Setters do it; UiSystem does it for every canvas each frame.
    void Refresh();

    // anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta.
    static void Fields(FieldSet<RectTransform>& f);

private:
    friend class Canvas;
    friend class UiSystem;

    RectTransform* ParentRect() const;
    // Places this rectangle in `parent` (nullptr: a parent of zero size).
    void ApplyLayout(const RectTransform* parent);
    void SyncFromTransform();
    void WriteLocal(glm::vec2 p);
    void SetDriven(glm::vec2 size);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 size_{100.0f};
    glm::vec2 anchorRef_{0.0f};  // the anchor reference point in the parent's units
    glm::vec2 written_{0.0f};    // the local x, y this component last wrote
    bool hasWritten_ = false;
    bool driven_ = false;  // the root of a canvas, sized by the canvas
};

// A new UI object with a RectTransform, under `parent` or as a scene root.
RectTransform& CreateUiObject(Scene& scene, std::string name, RectTransform* parent = nullptr);
RectTransform& CreateUiObject(RectTransform& parent, std::string name);
// A new UI object of `size` under `parent`, anchored and pivoted at the same
// point of both (`anchor`, 0..1 each way), `position` away from it.
RectTransform& CreateUiObject(RectTransform& parent, std::string name, glm::vec2 anchor,
                              glm::vec2 size, glm::vec2 position);

}  // namespace engine::ui
