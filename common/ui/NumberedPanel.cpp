/*
 * Writes the number as decimal text, or does nothing when no label is linked.
 */
#include "common/ui/NumberedPanel.h"

#include <fmt/format.h>

namespace Game::UI::Window {

void NumberedPanel::Draw(int score) {
    if (engine::ui::Label* label = _scoreLabel.Get()) label->text = fmt::format("{}", score);
}

}  // namespace Game::UI::Window
