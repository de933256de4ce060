/*
 * Writes a count into the label and, for a change, also bounces the widget. Label, icon and
 * bouncer are checked one by one, so a missing one is simply skipped.
 */
#include "ui/screens/game/ResourceWidgetView.h"

#include <string>

namespace UI::Widget::ResourceWidget {

void ResourceWidgetView::UpdateView(int count) {
    if (engine::ui::Label* l = label.Get()) l->text = std::to_string(count);
}

void ResourceWidgetView::AnimatedUpdateView(int count) {
    UpdateView(count);
    if (Motion::UIBouncer* b = bouncer.Get()) b->Bounce();
}

void ResourceWidgetView::Draw(const ResourceWidgetData& widgetData) {
    if (engine::ui::Image* i = icon.Get()) i->sprite = widgetData.Icon;
    UpdateView(widgetData.Count);
}

}  // namespace UI::Widget::ResourceWidget
