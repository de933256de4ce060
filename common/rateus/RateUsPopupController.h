#pragma once
// Runs the rate-us popup: a rating of MinRateValue or more raises OnRateApp
// and then opens the store page; any rating, and the later button, closes it.
#include <string>

#include "common/rateus/RateUsConfig.h"
#include "common/rateus/RateUsPopupView.h"
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "engine/events/Event.h"
#include "engine/platform/UrlOpener.h"

namespace QuillonCommon::RateUs {

class RateUsPopupModel {
public:
    using Inject = engine::di::Inject<const RateUsConfig&>;
    explicit RateUsPopupModel(const RateUsConfig& config) : _config(config) {}
    const std::string& RateUrl() const { return _config.RateUrl; }

private:
    const RateUsConfig& _config;
};

class RateUsPopupController final : public engine::di::IInitializable,
                                    public engine::di::IDisposable {
public:
    static constexpr int MinRateValue = 4;

    using Inject = engine::di::Inject<RateUsPopupModel&, RateUsPopupView&, engine::UrlOpener&>;
    RateUsPopupController(RateUsPopupModel& model, RateUsPopupView& view,
                          engine::UrlOpener& urlOpener)
        : model(model), view(view), urlOpener_(urlOpener) {}

    engine::Event<> OnRateApp;

    void Initialize() override;
    void Dispose() override;
    void ShowWindow() { view.Show(); }

private:
    void OnRateButtonClick(int rate);
    void OnLaterButtonClick() { view.Hide(); }

    RateUsPopupModel& model;
    RateUsPopupView& view;
    engine::UrlOpener& urlOpener_;
};

}  // namespace QuillonCommon::RateUs
