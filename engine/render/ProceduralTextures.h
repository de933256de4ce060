#pragma once
// Surface pictures drawn in code rather than shipped as files: felt, wood
// grain, floor planks, wallpaper, and the ball skins' stripes, dots, checks
// and brushed metal. Each is a grey picture that tiles in both
// directions, so a material's colour tints it and one picture serves every
// table colour. A picture is drawn the first time it is asked for and shared
// from then on.
#include <memory>
#include <span>
#include <string_view>

#include "engine/render/Image.h"

namespace engine::render {

class ProceduralTextures {
public:
    // The shared picture of that name; empty for a name not in Names().
    static std::shared_ptr<const Image> Find(std::string_view name);
    // A new picture of that name, drawn now (what Find draws once); an empty
    // image for a name not in Names().
    static Image Draw(std::string_view name);
    static std::span<const std::string_view> Names();
};

}  // namespace engine::render
