#pragma once
// A cross-promotion banner on screen: the banner's video in a 512 x 512
// texture shown by an image, its header, footer and call-to-action labels,
// and a tap on it that reports the click and opens the store link. The
// view's object stays active (its players keep working); `_container`, a
// child, is what Show and Hide switch. Built by CrossPromoBannerLayout.
#include <memory>
#include <string>

#include "common/crosspromo/CrossPromoSettings.h"
#include "common/crosspromo/CrossPromoVideoPlayer.h"
#include "common/crosspromo/CrossPromoView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/di/Injectable.h"
#include "engine/render/Image.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace UI::CrossPromo {

class CrossPromoBannerView final : public QuillonCommon::CrossPromo::CrossPromoView,
                                   public engine::di::Injectable<CrossPromoBannerView> {
public:
    std::string _placement;
    engine::Ref<engine::ui::Label> _headerCopy;
    engine::Ref<engine::ui::Label> _footerCopy;
    engine::Ref<engine::ui::Label> _ctaButtonCopy;
    engine::Ref<engine::ui::Image> _videoOutput;
    engine::Ref<engine::GameObject> _container;

    // The player is made ready here too: the controller may load a banner at once.
    void Construct(std::unique_ptr<QuillonCommon::CrossPromo::CrossPromoController> controller,
                   const QuillonCommon::CrossPromo::CrossPromoSettings& settings);

    const std::string& Placement() const override { return _placement; }
    void Show() override;
    void Hide() override;
    void LoadBanner(const QuillonCommon::CrossPromo::CrossPromoBanner& banner) override;

    void Awake() override;
    void OnDestroy() override;

    // The texture the video is drawn into (512 x 512 RGBA).
    const std::shared_ptr<engine::render::Image>& texture() const { return texture_; }

private:
    void SetUpPlayer();
    void OnPrepared();
    void OnVideoError(const std::string& message);

    std::shared_ptr<engine::render::Image> texture_;
    engine::Ref<QuillonCommon::CrossPromo::CrossPromoVideoPlayer> player_;
};

}  // namespace UI::CrossPromo
