#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Label::Key Label::KeyFor(float pixelScale) const {
    const int column = static_cast<int>(alignment) % 3;
    Key key{text, static_cast<int>(std::lround(fontSize * pixelScale)), fontStyle, lineSpacing,
            static_cast<HorizontalAlign>(column)};
    if (outlineWidth > 0.0f) {
        // At least a pixel, so a thin outline does not vanish on a small window.
        key.outline = std::max(1, static_cast<int>(std::lround(outlineWidth * pixelScale)));
        key.fill = glm::vec3(color);
        key.edge = glm::vec3(outlineColor);
    }
    return key;
}

bool Label::UpdatePicture(TextRenderer* renderer, float pixelScale, bool mayDefer) {
    Key key = KeyFor(pixelScale);
    if (key == key_) return true;
    image_.reset();
    if (renderer && !key.text.empty() && key.pixelSize > 0) {
        TextRequest request{key.text, key.pixelSize, key.style, key.lineSpacing, key.align};
        request.outline = key.outline;
        request.fillColor = glm::vec4(key.fill, 1.0f);
        request.outlineColor = glm::vec4(key.edge, 1.0f);
        bool deferred = false;
        image_ = renderer->Render(request, mayDefer ? &deferred : nullptr);
        // The key stays old, so the next frame asks again.
        if (deferred) return false;
    }
    key_ = std::move(key);
    return true;
}

void Label::Prepare(TextRenderer& renderer, float pixelScale) {
    UpdatePicture(&renderer, pixelScale, false);
}

void Label::Populate(const UiMeshContext& context, UiMesh& mesh) {
    mesh.Clear();
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    if (!UpdatePicture(context.text, context.pixelScale, mayDeferNewText)) return;
    if (!image_ || context.pixelScale <= 0.0f) return;

    const Rect& r = context.rect;
    const glm::vec2 size = glm::vec2(image_->width, image_->height) / context.pixelScale;
    glm::vec2 min;
    min.x = column == 0 ? r.min.x : column == 1 ? r.Center().x - size.x * 0.5f : r.Max().x - size.x;
    min.y = row == 0 ? r.Max().y - size.y : row == 1 ? r.Center().y - size.y * 0.5f : r.min.y;
    mesh.image = image_.get();
    mesh.keepAlive = image_;
    mesh.snapToPixels = true;
    // The picture's first row is its top, so v runs from 1 at the bottom to 0.
    // An outlined picture carries its colours; the vertex colour only fades it.
    const glm::vec4 tint = key_.outline > 0 ? glm::vec4(1.0f, 1.0f, 1.0f, color.a) : color;
    mesh.AddQuad(min, min + size, {0.0f, 1.0f}, {1.0f, 0.0f}, tint);
}

}  // namespace engine::ui
