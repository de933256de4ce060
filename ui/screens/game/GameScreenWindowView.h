#pragma once
// The game screen window: two buttons that open the end-of-level windows
// directly, the victory one and the restart one. Nothing in the game opens it;
// testers reach it from the debug console.
#include "engine/assets/FieldSet.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/base/BaseWindowView.h"

namespace UI::Style {
class UiStyle;
}

namespace UI::GameScreen {

class GameScreenWindowView : public UI::Screens::Base::BaseWindowView {
public:
    static constexpr const char* kObjectName = "GameScreenWindow";
    static constexpr const char* kVictoryButtonName = "VictoryButton";
    static constexpr const char* kLooseButtonName = "LooseButton";

    // Required: the window's two buttons.
    engine::Ref<engine::ui::Button> victoryButton;
    engine::Ref<engine::ui::Button> looseButton;
    engine::Event<> VictoryButtonClick;
    engine::Event<> LooseButtonClick;

    // The window's objects in the game's style under `parent`, hidden until shown.
    static GameScreenWindowView& Create(engine::ui::RectTransform& parent,
                                        const UI::Style::UiStyle& style);

    void Awake() override;
    void OnDestroy() override;

    static void Fields(engine::FieldSet<GameScreenWindowView>& f) {
        f.Add("victoryButton", &GameScreenWindowView::victoryButton)
            .Add("looseButton", &GameScreenWindowView::looseButton);
    }

private:
    void OnVictoryButton() { VictoryButtonClick(); }
    void OnLooseButton() { LooseButtonClick(); }
};

}  // namespace UI::GameScreen
