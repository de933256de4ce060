/*
 * Forwards the coin count to the counter widget, plain or animated, and does nothing when no
 * widget is set.
 */
#include "ui/screens/game/HudView.h"

namespace UI::Hud {

void HudView::InitializeResourceWidgetValue(int value) {
    if (auto* view = resourceWidgetView.Get()) view->UpdateView(value);
}

void HudView::UpdateResourceWidgetValue(int newValue) {
    if (auto* view = resourceWidgetView.Get()) view->AnimatedUpdateView(newValue);
}

}  // namespace UI::Hud
