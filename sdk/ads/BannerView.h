#pragma once
// A loaded banner on screen: an "Advertisement" strip of the banner's size at
// the top or the bottom of the window, under the full-screen ads.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "sdk/ads/Banner.h"

namespace engine {
class Engine;
}

namespace sdk {

class BannerView {
public:
    static constexpr const char* kName = "AdBanner";

    BannerView(engine::Engine& engine, BannerSize size, BannerPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void SetVisible(bool visible);

private:
    engine::Engine& engine_;
    engine::Ref<engine::GameObject> root_;
};

}  // namespace sdk
