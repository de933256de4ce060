#pragma once
// The victory window's widgets: for now its next-level button.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "ui/screens/base/BaseWindowView.h"

namespace Windows::VictoryWindow {

class VictoryWindowView : public UI::Screens::Base::BaseWindowView {
public:
    engine::Ref<engine::ui::Button> nextLevelButton;
};

}  // namespace Windows::VictoryWindow
