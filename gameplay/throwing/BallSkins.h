#pragma once
// The looks a ball can wear (Skins/BallSkins): a material of the ball
// template for each skin id, the ids the shop sells the skins under. Checked
// when read: every skin has an id, used once, and a material.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldSet.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"

namespace Gameplay {

struct BallSkin {
    std::string id;
    std::shared_ptr<engine::render::Material> material;

    static void Fields(engine::FieldSet<BallSkin>& f) {
        f.Add("id", &BallSkin::id).Add("material", &BallSkin::material);
    }
};

struct BallSkins {
    static constexpr const char* kResourcePath = "Skins/BallSkins";

    std::vector<BallSkin> skins;

    // The skin's material, shared by every ball wearing it; null for an unknown id.
    std::shared_ptr<engine::render::Material> Find(std::string_view id) const;

    static void Fields(engine::FieldSet<BallSkins>& f) { f.Add("skins", &BallSkins::skins); }
    void Validate(engine::FieldReader& reader) const;
};

}  // namespace Gameplay
