/*
 * Fills a ready-made window root with a panel that holds a title, a message line and one button,
 * and returns the button so that Build can hand it to its caller.
 */
#include "ui/screens/base/LevelStepWindowLayout.h"

#include "engine/core/GameObject.h"

namespace UI::Screens::Base {

engine::ui::Button& LevelStepWindowLayout::Fill(engine::ui::RectTransform& rootRect,
                                                const Style::UiStyle& style) const {
    engine::ui::RectTransform& panel = style.Panel(rootRect, "Panel", {440.0f, 380.0f});
    style.Title(panel, "Title", title);
    engine::ui::RectTransform& body = engine::ui::CreateUiObject(panel, "Body");
    body.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // The anchors stretch across the panel, so the width is a difference: 440 - 40 leaves 400.
    body.SetSizeDelta({-40.0f, 60.0f});
    body.SetAnchoredPosition({0.0f, 30.0f});
    style.Text(body, "Message", text);
    return style.MakeButton(panel, button, caption, kind, {300.0f, 100.0f}, {0.0f, -100.0f});
}

}  // namespace UI::Screens::Base
