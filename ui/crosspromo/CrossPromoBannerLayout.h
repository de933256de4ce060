#pragma once
// Builds a cross-promotion banner in the one UI style: a dark chip holding
// the header, the square video, the footer and the call-to-action button,
// anchored at the parent's top left under the coin counter. A tap on the
// video or the button opens the banner's store link. Hidden until a
// banner's video is ready.
//
//   CrossPromoBannerView& banner = CrossPromoBannerLayout::Build(root, style, "main_screen");
#include <string>

#include "engine/ui/RectTransform.h"
#include "ui/crosspromo/CrossPromoBannerView.h"
#include "ui/style/UiStyle.h"

namespace UI::CrossPromo {

struct CrossPromoBannerLayout {
    static constexpr const char* kRoot = "CrossPromoBanner";
    static constexpr const char* kVideo = "CrossPromoVideo";
    static constexpr const char* kButton = "CrossPromoButton";

    static CrossPromoBannerView& Build(engine::ui::RectTransform& parent,
                                       const Style::UiStyle& style, std::string placement);
};

}  // namespace UI::CrossPromo
