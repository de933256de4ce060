/*
 * Looks up materials by skin id with a linear search and checks the list for missing or repeated
 * ids and missing materials.
 */
#include "gameplay/throwing/BallSkins.h"

#include <set>

#include "engine/assets/FieldReader.h"

namespace Gameplay {

std::shared_ptr<engine::render::Material> BallSkins::Find(std::string_view id) const {
    for (const BallSkin& skin : skins)
        if (skin.id == id) return skin.material;
    return nullptr;
}

void BallSkins::Validate(engine::FieldReader& reader) const {
    std::set<std::string> ids;
    for (size_t i = 0; i < skins.size(); ++i) {
        auto field = reader.Field("skins");
        auto element = reader.Element(i);
        {
            auto at = reader.Field("id");
            if (skins[i].id.empty()) reader.Fail("a skin needs an id");
            if (!ids.insert(skins[i].id).second)
                reader.Fail("the id '" + skins[i].id + "' is used twice");
        }
        auto at = reader.Field("material");
        if (!skins[i].material) reader.Fail("a skin needs a material");
    }
}

}  // namespace Gameplay
