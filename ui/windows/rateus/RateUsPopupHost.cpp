/*
 * Builds the popup widget under this object's RectTransform, or nothing if it has none. The
 * temporary style is enough because the widget keeps no reference to it.
 */
#include "ui/windows/rateus/RateUsPopupHost.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/style/UiStyle.h"
#include "ui/windows/rateus/RateUsPopupWidget.h"

namespace UI::Windows::RateUsPopup {

void RateUsPopupHost::Construct(QuillonCommon::RateUs::RateUsPopupView& popup) {
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>())
        RateUsPopupWidget::Create(*rect, UI::Style::UiStyle(), popup);
}

}  // namespace UI::Windows::RateUsPopup
