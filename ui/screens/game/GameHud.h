#pragma once
// Builds the play screen's coin counter (a coin chip at the top right that
// bounces when the count changes) and the coin flight that flies to it, in
// the one UI style, under the HUD's canvas root.
#include "engine/ui/RectTransform.h"
#include "ui/screens/game/CoinsUiSpawner.h"
#include "ui/screens/game/HudView.h"
#include "ui/style/UiStyle.h"

namespace UI::Hud {

struct GameHud {
    static constexpr const char* kCounter = "CoinCounter";
    static constexpr const char* kCount = "CoinsCount";
    static constexpr const char* kFlight = "CoinsFlight";

    HudView* view = nullptr;
    CoinsUiSpawner* spawner = nullptr;

    static GameHud Build(engine::ui::RectTransform& hudRoot, const Style::UiStyle& style);
};

}  // namespace UI::Hud
