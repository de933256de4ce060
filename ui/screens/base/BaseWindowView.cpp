/*
 * Switches the window's root object on and off, and moves it last among its siblings when shown.
 */
#include "ui/screens/base/BaseWindowView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace UI::Screens::Base {

void BaseWindowView::Show() {
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
}

void BaseWindowView::Hide() {
    gameObject().SetActive(false);
}

}  // namespace UI::Screens::Base
