/*
 * Ties the shop's buttons to window commands: the open button runs a show command and the close
 * button a hide command, while ShowWindow and HideWindow carry out the change on the view. Those
 * two alone change shown_, which drops taps that would open or close the window twice.
 */
#include "ui/windows/shop/ShopWindowController.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace UI::Windows::Shop {

void ShopWindowController::Initialize() {
    ShopWindowView* view = view_.Get();
    if (!view) return;
    view->Close.Subscribe(this, &ShopWindowController::OnClose);
    // openButton has to be set on the view before this runs, or taps on it are not heard.
    if (engine::ui::Button* button = view->openButton.Get())
        button->onClick.Subscribe(this, &ShopWindowController::OnOpenClicked);
}

void ShopWindowController::Dispose() {
    ShopWindowView* view = view_.Get();
    if (!view) return;
    view->Close.Unsubscribe(this, &ShopWindowController::OnClose);
    if (engine::ui::Button* button = view->openButton.Get())
        button->onClick.Unsubscribe(this, &ShopWindowController::OnOpenClicked);
    if (view->IsOpen()) view->Hide();
}

void ShopWindowController::ShowWindow() {
    if (ShopWindowView* view = view_.Get()) view->Show(shop_, profile_);
    shown_ = true;
}

void ShopWindowController::HideWindow() {
    if (ShopWindowView* view = view_.Get()) {
        view->Hide();
        // Comes after Hide, which writes the chosen skin to the profile.
        wardrobe_.DressAll(view->scene().manager());
    }
    shown_ = false;
}

void ShopWindowController::OnOpenClicked() {
    if (!shown_) showModal_.Create()->Execute<ShopWindowController>();
}

void ShopWindowController::OnClose() {
    if (shown_) hide_.Create()->Execute();
}

}  // namespace UI::Windows::Shop
