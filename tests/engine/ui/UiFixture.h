#pragma once
// A scene with one 540 x 960 canvas on a window of the same size (scale 1),
// and helpers to hang rectangles and images under it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui::testing {

class UiFixture : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Ui");
    UiSystem& ui = engine.Get<UiSystem>();
    Canvas& canvas = CreateCanvas(scene, "Canvas");
    RectTransform& root = canvas.rectTransform();

    // A rectangle anchored and pivoted at its parent's bottom-left corner, so
    // `position` is its lower-left corner in canvas units (y up).
    RectTransform& Rect(RectTransform& parent, std::string name, glm::vec2 position,
                        glm::vec2 size) {
        RectTransform& rt = CreateUiObject(parent, std::move(name));
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }
    Image& AddImage(RectTransform& parent, std::string name, glm::vec2 position, glm::vec2 size,
                    glm::vec4 color = glm::vec4(1.0f)) {
        Image& image =
            Rect(parent, std::move(name), position, size).gameObject().AddComponent<Image>();
        image.color = color;
        return image;
    }
    // Lays out and builds the draw list, as a frame does.
    const UiDrawList& Draw() {
        ui.Layout();
        return ui.BuildDrawList();
    }
};

}  // namespace engine::ui::testing
