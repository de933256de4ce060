#pragma once
// An icon and a number: a currency's count, with a bounce when it changes.
#include "engine/assets/FieldSet.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/motion/UIBouncer.h"

namespace UI::Widget {

struct ResourceWidgetData {
    engine::ui::Sprite Icon;
    int32_t Count = 0;
};

}  // namespace UI::Widget

namespace UI::Widget::ResourceWidget {

class ResourceWidgetView : public engine::Component {
public:
    engine::Ref<engine::ui::Label> label;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<Motion::UIBouncer> bouncer;  // may be absent

    void UpdateView(int count);
    void AnimatedUpdateView(int count);
    void Draw(const ResourceWidgetData& widgetData);

    static void Fields(engine::FieldSet<ResourceWidgetView>& f) {
        f.Add("label", &ResourceWidgetView::label)
            .Add("icon", &ResourceWidgetView::icon)
            .Add("bouncer", &ResourceWidgetView::bouncer);
    }
};

}  // namespace UI::Widget::ResourceWidget
