#include "engine/ui/Label.h"

#include <cmath>

namespace engine::ui {

void Label::Populate(const UiMeshContext& context, UiMesh& mesh) {
    mesh.Clear();
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    Key key{text, static_cast<int>(std::lround(fontSize * context.pixelScale)), fontStyle,
            lineSpacing, static_cast<HorizontalAlign>(column)};
    if (key != key_) {
        image_.reset();
        if (context.text && !key.text.empty() && key.pixelSize > 0)
            image_ = context.text->Render(
                {key.text, key.pixelSize, key.style, key.lineSpacing, key.align});
        key_ = std::move(key);
    }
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
    mesh.AddQuad(min, min + size, {0.0f, 1.0f}, {1.0f, 0.0f}, color);
}

}  // namespace engine::ui
