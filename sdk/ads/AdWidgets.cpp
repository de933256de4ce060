/*
 * Builds the plain interface pieces that ad screens are put together from. OverlayCanvas gives a
 * root in the persistent scene, and its transform serves as the parent for panels and captions.
 * RemoveOverlay takes that root's game object, and a null root is accepted and ignored.
 */
#include "sdk/ads/AdWidgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace sdk::ad_widgets {

engine::ui::RectTransform& OverlayCanvas(engine::Engine& engine, std::string name, int sortOrder) {
    engine::ui::Canvas& canvas =
        engine::ui::CreateCanvas(engine.scenes().PersistentScene(), std::move(name));
    canvas.sortOrder = sortOrder;
    return canvas.rectTransform();
}

void RemoveOverlay(engine::Engine& engine, engine::GameObject* root) {
    if (!root) return;
    root->SetActive(false);
    engine.scenes().Destroy(*root);
}

engine::ui::RectTransform& Panel(engine::ui::RectTransform& parent, std::string name,
                                 glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                                 glm::vec4 color) {
    engine::ui::RectTransform& panel = engine::ui::CreateUiObject(parent, std::move(name));
    // With both anchors on one point the size delta is the panel's real size. The pivot sits on
    // the same point, so anchor {0.5, 0} with no offset centres the panel on the bottom edge,
    // wholly inside a larger parent.
    panel.SetAnchors(anchor, anchor);
    panel.SetPivot(anchor);
    panel.SetSizeDelta(size);
    panel.SetAnchoredPosition(offset);
    panel.gameObject().AddComponent<engine::ui::Image>().color = color;
    return panel;
}

engine::ui::Label& Caption(engine::ui::RectTransform& parent, std::string name, std::string text,
                           float fontSize, glm::vec4 color, bool bold) {
    engine::ui::RectTransform& rect = engine::ui::CreateUiObject(parent, std::move(name));
    // Anchors on opposite corners turn the size delta into a difference from the parent's size, so
    // zero means exactly as large.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& label = rect.gameObject().AddComponent<engine::ui::Label>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.fontStyle = bold ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal;
    return label;
}

}  // namespace sdk::ad_widgets
