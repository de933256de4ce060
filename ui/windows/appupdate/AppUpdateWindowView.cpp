/*
 * Builds the app-update window's object tree and turns clicks on its button into the view's own
 * event. Create makes the root inactive, fills the panel, then adds the view and hands it the
 * button. Awake subscribes to that button's click and OnDestroy undoes it, both going through
 * updateButton.
 */
#include "ui/windows/appupdate/AppUpdateWindowView.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "ui/style/UiStyle.h"

namespace UI::Windows::AppUpdateWindow {

AppUpdateWindowView& AppUpdateWindowView::Create(engine::ui::RectTransform& parent,
                                                 const UI::Style::UiStyle& style) {
    using UI::Style::ButtonKind;
    engine::ui::RectTransform& root = style.WindowRoot(parent, kObjectName, true);
    // Hidden before the view is added, so it wakes (and needs its button) only once shown.
    root.gameObject().SetActive(false);
    engine::ui::RectTransform& panel = style.Panel(root, "Panel", {460, 440});
    style.Title(panel, "Title", "New Version");
    // Labels do not wrap: one line each.
    const char* lines[] = {"A new version is out.", "Update to keep playing!"};
    for (int i = 0; i < 2; ++i) {
        engine::ui::RectTransform& line =
            engine::ui::CreateUiObject(panel, "Message" + std::to_string(i + 1));
        // The anchors span the panel's full width at mid-height, so the zero in the size delta
        // means as wide as the panel and 40 is the line's height.
        line.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
        line.SetSizeDelta({0, 40});
        line.SetAnchoredPosition({0, 45.0f - 44.0f * static_cast<float>(i)});
        style.Text(line, "Text", lines[i]);
    }
    engine::ui::Button& button = style.MakeButton(panel, kUpdateButtonName, "Update",
                                                  ButtonKind::Primary, {300, 100}, {0, -110});
    auto& view = root.gameObject().AddComponent<AppUpdateWindowView>();
    // Must be set before the window is first shown, because Awake throws when it finds no button.
    view.updateButton = button;
    return view;
}

void AppUpdateWindowView::Awake() {
    engine::ui::Button* button = updateButton.Get();
    if (!button) throw std::logic_error("AppUpdateWindowView needs its updateButton");
    button->onClick.Subscribe(this, &AppUpdateWindowView::OnUpdateButtonClick);
}

void AppUpdateWindowView::OnDestroy() {
    // Unlike in Awake, a missing button is accepted here: there is then nothing to unsubscribe
    // from.
    if (engine::ui::Button* button = updateButton.Get())
        button->onClick.Unsubscribe(this, &AppUpdateWindowView::OnUpdateButtonClick);
}

}  // namespace UI::Windows::AppUpdateWindow
