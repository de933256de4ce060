#pragma once
// The platform's rating flow: MarkRated starts it, OnRateApp says the player rated.
//   AndroidRateUs: the popup with stars; rated at 4 stars or more.
//   IosRateUs: no popup; rated at once.
#include "common/rateus/RateUsPopupController.h"
#include "engine/di/Inject.h"
#include "engine/events/Event.h"

namespace QuillonCommon::RateUs {

class IRateUs {
public:
    virtual ~IRateUs() = default;
    virtual engine::Event<>& OnRateApp() = 0;
    virtual void MarkRated() = 0;
};

class AndroidRateUs final : public IRateUs {
public:
    using Inject = engine::di::Inject<RateUsPopupController&>;
    explicit AndroidRateUs(RateUsPopupController& popupController);
    ~AndroidRateUs() override;
    AndroidRateUs(const AndroidRateUs&) = delete;
    AndroidRateUs& operator=(const AndroidRateUs&) = delete;

    engine::Event<>& OnRateApp() override { return onRateApp_; }
    void MarkRated() override { _popupController.ShowWindow(); }

private:
    void OnPopupRateApp() { onRateApp_(); }

    RateUsPopupController& _popupController;
    engine::Event<> onRateApp_;
};

class IosRateUs final : public IRateUs {
public:
    engine::Event<>& OnRateApp() override { return onRateApp_; }
    void MarkRated() override { onRateApp_(); }

private:
    engine::Event<> onRateApp_;
};

}  // namespace QuillonCommon::RateUs
