#pragma once
// A light haptic tick on every tap of its object (a button's, usually).
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace UI::Motion {

class ButtonVibro : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    void OnPointerClick(const engine::PointerEvent& event) override;
};

}  // namespace UI::Motion
