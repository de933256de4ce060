#pragma once
// The no-ads window: a panel that raises Close when tapped anywhere on it.
#include "engine/events/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/base/BaseWindowView.h"

namespace UI::Style {
class UiStyle;
}

namespace UI::Windows::NoAdsWindow {

class NoAdsWindowView : public UI::Screens::Base::BaseWindowView,
                        public engine::ui::IPointerClickHandler {
public:
    static constexpr const char* kObjectName = "NoAdsWindow";

    engine::Event<> Close;

    // The window's objects in the game's style under `parent`, hidden until shown.
    static NoAdsWindowView& Create(engine::ui::RectTransform& parent,
                                   const UI::Style::UiStyle& style);

    void OnPointerClick(const engine::PointerEvent& eventData) override;
};

}  // namespace UI::Windows::NoAdsWindow
