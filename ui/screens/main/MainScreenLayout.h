#pragma once
// Builds the main screen's widgets in the one UI style, anchored for the
// portrait reference size: the stages bar across the top, the settings
// button with its row (vibration, sound) at the top right, the quests button
// at the left under the HUD's coin counter, the cleared-stage announcer above
// the table's middle, the pulsing drag hint at the bottom and a
// cross-promotion banner at the left (shown once it has a banner to play).
//
//   MainScreenWindowView& view = MainScreenLayout::Build(canvas.rectTransform(), style, input);
#include "engine/ui/RectTransform.h"
#include "gameplay/throwing/InputController.h"
#include "ui/screens/main/MainScreenWindowView.h"
#include "ui/style/UiStyle.h"

namespace UI::MainScreen {

struct MainScreenLayout {
    static constexpr const char* kRoot = "MainScreenWindow";
    // The banner's placement, as analytics reports it.
    static constexpr const char* kBannerPlacement = "main_screen";
    static constexpr const char* kQuestsButton = "QuestsButton";

    // `input` (may be null) ends the drag hint at the first drag.
    static MainScreenWindowView& Build(engine::ui::RectTransform& parent,
                                       const Style::UiStyle& style,
                                       Gameplay::InputController* input);
};

}  // namespace UI::MainScreen
