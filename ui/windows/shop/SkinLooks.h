#pragma once
// The looks behind the shop's resource addresses for ball skins:
// "Skins/Icons/<id>" and "Skins/Previews/<id>" are both the skin's material,
// which the slots and the preview draw on a ball in code. Any other address,
// or an id without a skin, has no look (the ball is left undrawn).
#include "engine/assets/FieldCodec.h"
#include "gameplay/throwing/BallSkins.h"
#include "ui/windows/shop/ShopListElement.h"

namespace UI::Windows::Shop {

ShopListElement::LookOf SkinLooks(engine::AssetPtr<Gameplay::BallSkins> skins);

}  // namespace UI::Windows::Shop
