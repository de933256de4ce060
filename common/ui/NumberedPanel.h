#pragma once
// A label that shows one whole number.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

namespace Game::UI::Window {

class NumberedPanel : public engine::Component {
public:
    engine::Ref<engine::ui::Label> _scoreLabel;

    void Draw(int score);
};

}  // namespace Game::UI::Window
