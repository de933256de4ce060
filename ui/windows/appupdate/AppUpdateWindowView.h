#pragma once
// The app-update window: a modal panel asking the player to update, with one
// button that raises UpdateApplication. It has no way to close itself.
#include "engine/assets/FieldSet.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/base/BaseWindowView.h"

namespace UI::Style {
class UiStyle;
}

namespace UI::Windows::AppUpdateWindow {

class AppUpdateWindowView : public UI::Screens::Base::BaseWindowView {
public:
    static constexpr const char* kObjectName = "AppUpdateWindow";
    static constexpr const char* kUpdateButtonName = "UpdateButton";

    // Required: the window's one button.
    engine::Ref<engine::ui::Button> updateButton;
    engine::Event<> UpdateApplication;

    // The window's objects in the game's style under `parent`, hidden until shown.
    static AppUpdateWindowView& Create(engine::ui::RectTransform& parent,
                                       const UI::Style::UiStyle& style);

    void Awake() override;
    void OnDestroy() override;

    static void Fields(engine::FieldSet<AppUpdateWindowView>& f) {
        f.Add("updateButton", &AppUpdateWindowView::updateButton);
    }

private:
    void OnUpdateButtonClick() { UpdateApplication(); }
};

}  // namespace UI::Windows::AppUpdateWindow
