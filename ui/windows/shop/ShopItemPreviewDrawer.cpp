/*
 * Keeps at most one preview ball under Root. DrawPreview replaces it when given a good whose
 * pointer differs from the last one, and a null good builds nothing. Invalidate drops both the
 * object and the remembered good, so the next draw builds anew.
 */
#include "ui/windows/shop/ShopItemPreviewDrawer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "ui/windows/shop/BallSkinGraphic.h"

namespace UI::Windows::Shop {

void ShopItemPreviewDrawer::DrawPreview(
    std::shared_ptr<const QuillonCommon::Shop::IShopItem> item) {
    engine::ui::RectTransform* root = Root.Get();
    if (item != _currentItem && item && root) {
        Invalidate();
        engine::ui::RectTransform& rect = engine::ui::CreateUiObject(*root, kPreviewObject);
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
        auto& ball = rect.gameObject().AddComponent<BallSkinGraphic>();
        ball.material = lookOf ? lookOf(item->PreviewResourceUri()) : nullptr;
        ball.raycastTarget = false;
        _currentView = rect.gameObject();
    }
    // Stored after Invalidate, which clears it; stored earlier, the good would be forgotten and
    // rebuilt on the next call.
    _currentItem = std::move(item);
}

void ShopItemPreviewDrawer::Invalidate() {
    if (engine::GameObject* view = _currentView.Get()) view->scene().manager().Destroy(*view);
    _currentView = {};
    _currentItem = nullptr;
}

}  // namespace UI::Windows::Shop
