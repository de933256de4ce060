/*
 * Turns a window size into a scale and a root placement. ScaleFor picks the scale, PlaceRoot
 * writes it to the transform and sizes the rectangle to match, and Layout then refreshes that
 * rectangle. Enabling registers the canvas with UiSystem and disabling removes it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

float Canvas::ScaleFor(glm::vec2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // A minimised window (or an unset reference) has no meaningful ratio;
    // scale 1 keeps every position finite.
    if (screen.x <= 0.0f || screen.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms blends the ratios geometrically: a 1080 by 960 window against 540 by 960
    // gives logs 1 and 0, so a match of 0.5 yields 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

RectTransform& Canvas::rectTransform() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? *rt : gameObject().AddComponent<RectTransform>();
}

void Canvas::PlaceRoot(glm::vec2 screen) {
    scale_ = ScaleFor(screen);
    Transform& t = transform();
    const glm::vec3 position(screen * 0.5f, t.LocalPosition().z);
    // Written only on a difference, so an unchanged window leaves the transform alone.
    if (t.LocalPosition() != position) t.SetLocalPosition(position);
    const glm::vec3 scale(scale_, scale_, 1.0f);
    if (t.LocalScale() != scale) t.SetLocalScale(scale);
    // The division cancels the transform's scale: a 1080 pixel width at scale 2 becomes 540 units,
    // which still cover 1080 pixels.
    rectTransform().SetDriven(screen / scale_);
}

void Canvas::Layout(glm::vec2 screen) {
    PlaceRoot(screen);
    rectTransform().Refresh();
}

void Canvas::OnEnable() {
    engine().Get<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->driven_ = false;
    if (auto* ui = engine().Find<UiSystem>()) ui->RemoveCanvas(*this);
}

Canvas& CreateCanvas(Scene& scene, std::string name, glm::vec2 referenceResolution) {
    GameObject& object = scene.CreateObject(std::move(name));
    object.AddComponent<RectTransform>();
    auto& canvas = object.AddComponent<Canvas>();
    canvas.referenceResolution = referenceResolution;
    canvas.Layout(scene.engine().Get<UiSystem>().ScreenSize());
    return canvas;
}

}  // namespace engine::ui
