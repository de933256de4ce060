#pragma once
// The root of a UI tree, drawn over the 3D scene. Its rectangle covers the
// window; its scale turns reference pixels into window pixels, so a layout
// made for the reference resolution fits other window sizes. Put it on a
// root object. Canvases draw in ascending sortOrder (ties: the order they
// were enabled); a Canvas below another canvas is just part of that one.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Scene;
template <class T>
class FieldSet;
}

namespace engine::ui {

class RectTransform;

enum class CanvasScaleMode {
    ConstantPixelSize,    // scale = scaleFactor
    ScaleWithScreenSize,  // scale from the reference resolution, see matchWidthOrHeight
};

class Canvas final : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{540.0f, 960.0f};
    // 0 follows the window's width, 1 its height; in between blends the two
    // (geometrically, so halfway keeps the area ratio).
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;
    int sortOrder = 0;

    // Window pixels per reference pixel for a window of `screen` pixels.
    float ScaleFor(glm::vec2 screen) const;
    // The canvas's own rectangle (the root of its UI tree).
    RectTransform& rectTransform() const;
    // The scale of the last layout.
    float Scale() const { return scale_; }
    // Covers a window of `screen` pixels: sets its transform and rectangle
    // and lays out every rectangle under it.
    void Layout(glm::vec2 screen);

    static void Fields(FieldSet<Canvas>& f);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    void PlaceRoot(glm::vec2 screen);
    float scale_ = 1.0f;
};

// A root object with a RectTransform and a Canvas, laid out for the current
// window size.
Canvas& CreateCanvas(Scene& scene, std::string name,
                     glm::vec2 referenceResolution = {540.0f, 960.0f});

}  // namespace engine::ui
