#pragma once
// The face of a cross-promotion banner on screen, as its controller sees it.
// A concrete view (labels, a 512 x 512 video texture, a container shown or
// hidden) derives from it and plays the banner's video through an
// ICrossPromoVideoPlayer: LoadBanner hides, sets the texts and prepares the
// video; the player's "prepared" shows and plays; its error goes to
// controller().OnError. Construct may load a banner at once (the list of the
// run is already known), so the player must exist before it is called.
// A view that overrides OnDestroy calls this one's too.
#include <memory>
#include <optional>
#include <string>

#include "common/crosspromo/CrossPromoBanner.h"
#include "common/crosspromo/CrossPromoController.h"
#include "engine/core/Component.h"

namespace QuillonCommon::CrossPromo {

class CrossPromoView : public engine::Component {
public:
    // Injected: the view's own controller (and model), kept for its life.
    void Construct(std::unique_ptr<CrossPromoController> controller);

    // The place in the UI where this banner stands, for analytics.
    virtual const std::string& Placement() const = 0;
    virtual void Show() = 0;
    // Hides the banner and stops its video.
    virtual void Hide() = 0;
    // Remembers the banner (see Loaded), then shows it once its video is ready.
    virtual void LoadBanner(const CrossPromoBanner& banner) = 0;

    // For buttons: a tap before any banner was loaded does nothing.
    void OnBannerClicked();
    void ShowNextBanner();

    void OnDestroy() override;

protected:
    void Loaded(const CrossPromoBanner& banner) { _currentPromoBanner = banner; }
    CrossPromoController& controller() { return *_controller; }

private:
    std::unique_ptr<CrossPromoController> _controller;
    std::optional<CrossPromoBanner> _currentPromoBanner;
};

}  // namespace QuillonCommon::CrossPromo
