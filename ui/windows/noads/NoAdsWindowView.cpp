/*
 * Builds the no-ads window, a hidden modal root with a titled panel and two text lines, and raises
 * Close for a pointer click. The view holds no references to its children, so Create has nothing
 * to wire after adding it.
 */
#include "ui/windows/noads/NoAdsWindowView.h"

#include "engine/core/GameObject.h"
#include "ui/style/UiStyle.h"

namespace UI::Windows::NoAdsWindow {

NoAdsWindowView& NoAdsWindowView::Create(engine::ui::RectTransform& parent,
                                         const UI::Style::UiStyle& style) {
    // Modal, so the backdrop around the panel takes the taps too: "anywhere" is the whole screen.
    engine::ui::RectTransform& root = style.WindowRoot(parent, kObjectName, true);
    // The window starts inactive and appears only when something shows it.
    root.gameObject().SetActive(false);
    engine::ui::RectTransform& panel = style.Panel(root, "Panel", {460, 330});
    style.Title(panel, "Title", "No Ads");
    const char* lines[] = {"Ads are off. Enjoy the game!", "Tap anywhere to close"};
    for (int i = 0; i < 2; ++i) {
        engine::ui::RectTransform& line =
            engine::ui::CreateUiObject(panel, i == 0 ? "Message" : "Hint");
        line.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
        line.SetSizeDelta({0, 40});
        // Offsets from the panel's middle: the message is at -15 and the hint at -15 - 60 = -75.
        line.SetAnchoredPosition({0, -15.0f - 60.0f * static_cast<float>(i)});
        style.Text(line, "Text", lines[i]);
    }
    return root.gameObject().AddComponent<NoAdsWindowView>();
}

void NoAdsWindowView::OnPointerClick(const engine::PointerEvent&) {
    Close();
}

}  // namespace UI::Windows::NoAdsWindow
