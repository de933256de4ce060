#pragma once
// The large preview of the selected good: its preview object (a turning ball
// wearing the skin) placed under Root. Drawing the same good again keeps the
// object on show; another good replaces it.
#include <memory>

#include "common/shop/IShopItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/windows/shop/ShopListElement.h"

namespace UI::Windows::Shop {

class ShopItemPreviewDrawer final : public engine::Component {
public:
    static constexpr const char* kPreviewObject = "PreviewBall";

    engine::Ref<engine::ui::RectTransform> Root;
    ShopListElement::LookOf lookOf;

    void DrawPreview(std::shared_ptr<const QuillonCommon::Shop::IShopItem> item);
    void Invalidate();
    void Destroy() { Invalidate(); }
    // The preview object on show, if any.
    engine::GameObject* CurrentView() const { return _currentView.Get(); }

private:
    engine::Ref<engine::GameObject> _currentView;
    std::shared_ptr<const QuillonCommon::Shop::IShopItem> _currentItem;
};

}  // namespace UI::Windows::Shop
