#pragma once
// The view half of every window: the component on the window's root object.
// Showing brings the root in front of its siblings, so the newest window is
// drawn (and hit-tested) over the others.
#include "engine/core/Component.h"

namespace UI::Screens::Base {

class BaseWindowView : public engine::Component {
public:
    void Show();
    void Hide();
};

}  // namespace UI::Screens::Base
