#pragma once
// Gives the Image on its object a sprite from the game's atlases by name, so
// scene files can use the shared pictures (rounded panels, dots) without
// holding pixels themselves.
#include <string>

#include "app/SpriteAtlasesContainer.h"
#include "engine/core/Component.h"
#include "engine/di/Injectable.h"

namespace engine {
template <class T>
class FieldSet;
}

namespace Core::Atlases {

class AtlasImage final : public engine::Component, public engine::di::Injectable<AtlasImage> {
public:
    std::string sprite;

    void Construct(SpriteAtlasesContainer& atlases);

    static void Fields(engine::FieldSet<AtlasImage>& f);
};

}  // namespace Core::Atlases
