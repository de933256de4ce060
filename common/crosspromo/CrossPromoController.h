#pragma once
// Joins one view, its model and the analytics reporter: a banner the model
// announces is reported and handed to the attached view, "nothing to show"
// hides it, a tap is reported and opens the store link. One controller (and
// model) per view. Main thread only.
#include <memory>
#include <string_view>

#include "common/crosspromo/CrossPromoAnalytics.h"
#include "common/crosspromo/CrossPromoModel.h"
#include "engine/di/Inject.h"
#include "engine/platform/UrlOpener.h"

namespace QuillonCommon::CrossPromo {

class CrossPromoView;

class CrossPromoController final {
public:
    using Inject = engine::di::Inject<std::unique_ptr<CrossPromoModel>, CrossPromoAnalytics&,
                                      engine::UrlOpener&>;
    CrossPromoController(std::unique_ptr<CrossPromoModel> model,
                         CrossPromoAnalytics& crossPromoAnalytics, engine::UrlOpener& urlOpener);
    CrossPromoController(const CrossPromoController&) = delete;
    CrossPromoController& operator=(const CrossPromoController&) = delete;

    // Remembers the view and starts the model's fetch (which may announce at once).
    void Bind(CrossPromoView& view);
    void Detach(CrossPromoView& view);
    void OnError(std::string_view message);
    void OnBannerClicked(const CrossPromoBanner& banner);
    void ShowNextBanner();

    CrossPromoModel& model() { return *_model; }

private:
    void OnCrossPromoLoaded(const CrossPromoBanner& banner);
    void OnNoCrossPromo();

    CrossPromoView* _view = nullptr;
    std::unique_ptr<CrossPromoModel> _model;
    CrossPromoAnalytics& _crossPromoAnalytics;
    engine::UrlOpener& urlOpener_;
};

}  // namespace QuillonCommon::CrossPromo
