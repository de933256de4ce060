#pragma once
// Base of the UI components that draw something (Image, Label). A graphic
// fills a mesh in its object's local units; UiSystem places it on screen,
// multiplies in the button tint and the group opacity, and uses the graphic's
// rectangle for hit tests when it is a raycast target.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};  // straight RGBA, 0..1
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    virtual void Populate(const UiMeshContext& context, UiMesh& mesh) = 0;

    // Set by a Button that targets this graphic; multiplies `color` when drawn.
    glm::vec4 Tint() const { return tint_; }
    void SetTint(glm::vec4 tint) { tint_ = tint; }

private:
    glm::vec4 tint_{1.0f};
};

}  // namespace engine::ui
