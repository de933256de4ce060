/*
 * Keeps a banner on screen for as long as the object lives, on an overlay canvas one sort step
 * below the ad card's. Only the canvas root is remembered, so hiding or removing it takes the
 * strip and its caption along.
 */
#include "sdk/ads/BannerView.h"

#include "engine/core/Engine.h"
#include "sdk/ads/AdCard.h"
#include "sdk/ads/AdWidgets.h"

namespace sdk {

BannerView::BannerView(engine::Engine& engine, BannerSize size, BannerPosition position)
    : engine_(engine) {
    using namespace ad_widgets;
    engine::ui::RectTransform& canvas =
        OverlayCanvas(engine, "AdBannerCanvas", AdCard::kSortOrder - 1);
    root_ = &canvas.gameObject();
    // Used as anchor and pivot height alike, so the strip grows inward from its edge.
    const float edge = position == BannerPosition::Top ? 1.0f : 0.0f;
    const glm::vec2 pixels = BannerPixels(size);
    engine::ui::RectTransform& strip =
        Panel(canvas, kName, {0.5f, edge}, {0.0f, 0.0f}, pixels, {0.98f, 0.98f, 0.96f, 1.0f});
    if (pixels.x == 0.0f) {  // spans the window's width
        // The horizontal anchors now span 0 to 1, so a width delta of 0 means full width.
        strip.SetAnchors({0.0f, edge}, {1.0f, edge});
        strip.SetSizeDelta({0.0f, pixels.y});
    }
    Caption(strip, "Text", "Advertisement", 20.0f, {0.25f, 0.25f, 0.30f, 1.0f}, true);
}

BannerView::~BannerView() {
    ad_widgets::RemoveOverlay(engine_, root_.Get());
}

void BannerView::SetVisible(bool visible) {
    if (engine::GameObject* root = root_.Get()) root->SetActive(visible);
}

}  // namespace sdk
