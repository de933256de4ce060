/*
 * Turns a resource address into a ball's material by cutting off a known prefix and looking up the
 * rest in the skins that the returned function holds.
 */
#include "ui/windows/shop/SkinLooks.h"

#include <string_view>

namespace UI::Windows::Shop {

ShopListElement::LookOf SkinLooks(engine::AssetPtr<Gameplay::BallSkins> skins) {
    return [skins = std::move(skins)](
               const std::string& uri) -> std::shared_ptr<const engine::render::Material> {
        // "Skins/Icons/red" and "Skins/Previews/red" both look up "red".
        for (std::string_view prefix : {"Skins/Icons/", "Skins/Previews/"})
            if (std::string_view(uri).starts_with(prefix))
                return skins->Find(std::string_view(uri).substr(prefix.size()));
        return nullptr;
    };
}

}  // namespace UI::Windows::Shop
