#pragma once
// One banner on offer: another application's texts, video and store link,
// already localised for the player's segment.
#include <memory>
#include <string>
#include <vector>

namespace QuillonCommon::CrossPromo {

struct CrossPromoBanner {
    std::string PackageName;
    float Weight = 0;
    std::string Header;
    std::string Footer;
    std::string PlayButton;
    std::string StoreUrl;
    std::string BannerUrl;

    bool operator==(const CrossPromoBanner&) const = default;
};

// The list a fetch gives; shared by every model and never changed once made.
using CrossPromoBanners = std::shared_ptr<const std::vector<CrossPromoBanner>>;

}  // namespace QuillonCommon::CrossPromo
