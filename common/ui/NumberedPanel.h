#pragma once
// A label that shows one whole number.
#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

namespace Game::UI::Window {

class NumberedPanel : public engine::Component {
public:
    engine::Ref<engine::ui::Label> _scoreLabel;

    void Draw(int score);

    static void Fields(engine::FieldSet<NumberedPanel>& f) {
        f.Add("_scoreLabel", &NumberedPanel::_scoreLabel);
    }
};

}  // namespace Game::UI::Window
