#pragma once
// Sprites by name across the game's atlases (the asset at
// "SpriteAtlasesContainer"). The earlier atlas wins when two hold a name; a
// name no atlas holds gets a new blank 100 x 100 sprite, never an error, so a
// missing picture shows as an empty rectangle instead of stopping the game.
//
// The atlases are authored as painted shapes, white so an image's colour
// tints them, with the border of sliced drawing at their corner radius:
//   {"atlases": [{"name": "Ui", "sprites": [
//       {"name": "Rounded", "shape": "RoundedRect", "size": [96, 96], "radius": 40}]}]}
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace Core::Atlases {

class SpriteAtlasesContainer {
public:
    static constexpr const char* kResourcePath = "SpriteAtlasesContainer";
    static constexpr int kBlankSide = 100;

    std::vector<std::shared_ptr<const engine::ui::SpriteAtlas>> atlases;

    engine::ui::Sprite GetSprite(std::string_view name) const;

    static void Fields(engine::FieldSet<SpriteAtlasesContainer>& f);
};

}  // namespace Core::Atlases
