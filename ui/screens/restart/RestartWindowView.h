#pragma once
// The restart window's widgets: for now its restart button.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "ui/screens/base/BaseWindowView.h"

namespace Windows::RestartWindow {

class RestartWindowView : public UI::Screens::Base::BaseWindowView {
public:
    engine::Ref<engine::ui::Button> restartButton;
};

}  // namespace Windows::RestartWindow
