/*
 * On injection it looks the named sprite up in the atlases and sets it on its object's Image, if
 * there is one.
 */
#include "app/AtlasImage.h"

#include "engine/assets/FieldSet.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Core::Atlases {

void AtlasImage::Construct(SpriteAtlasesContainer& atlases) {
    if (auto* image = gameObject().GetComponent<engine::ui::Image>())
        image->sprite = atlases.GetSprite(sprite);
}

void AtlasImage::Fields(engine::FieldSet<AtlasImage>& f) {
    f.Add("sprite", &AtlasImage::sprite);
}

}  // namespace Core::Atlases
