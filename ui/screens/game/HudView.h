#pragma once
// The play screen's HUD: the player's coin counter.
#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/screens/game/ResourceWidgetView.h"

namespace UI::Hud {

class HudView : public engine::Component {
public:
    engine::Ref<Widget::ResourceWidget::ResourceWidgetView> resourceWidgetView;

    // The first value, shown without a bounce.
    void InitializeResourceWidgetValue(int value);
    void UpdateResourceWidgetValue(int newValue);

    static void Fields(engine::FieldSet<HudView>& f) {
        f.Add("resourceWidgetView", &HudView::resourceWidgetView);
    }
};

}  // namespace UI::Hud
