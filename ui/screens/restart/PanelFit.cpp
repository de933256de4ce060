/*
 * Each frame shrinks the panel where needed, never enlarging it, and shifts it to the middle of
 * the free space in its parent.
 */
#include "ui/screens/restart/PanelFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Windows::RestartWindow {

void PanelFit::Update() {
    auto* panel = gameObject().GetComponent<engine::ui::RectTransform>();
    engine::Transform* up = panel ? panel->transform().Parent() : nullptr;
    auto* parent = up ? up->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!parent || panel->SizeDelta().y <= 0.0f) return;
    // A parent 800 high leaves 800 - 200 - 16 = 584, so a panel 700 high is scaled to about 0.83
    // and moved down by 92.
    const float room = parent->Size().y - topReserve - margin;
    const float scale = std::clamp(room / panel->SizeDelta().y, 0.1f, 1.0f);
    panel->transform().SetLocalScale({scale, scale, 1.0f});
    panel->SetAnchoredPosition({0.0f, (margin - topReserve) * 0.5f});
}

}  // namespace Windows::RestartWindow
