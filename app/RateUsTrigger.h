#pragma once
// Asks for a rating after a completed level, once the main screen is alone
// again (the victory window closed, no other window over it); the rate-us
// service decides whether the threshold is met and the app not rated yet.
#include "common/rateus/RateUsService.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "gameplay/levels/ILevelEventable.h"
#include "ui/windows/WindowsController.h"

namespace Core::Controllers {

class RateUsTrigger final : public engine::di::IInitializable,
                            public engine::di::IDisposable,
                            public engine::di::ITickable {
public:
    using Inject = engine::di::Inject<Gameplay::ILevelEventable&,
                                      UI::Windows::WindowsController::WindowsController&,
                                      QuillonCommon::RateUs::RateUsService&>;
    RateUsTrigger(Gameplay::ILevelEventable& levelEvents,
                  UI::Windows::WindowsController::WindowsController& windows,
                  QuillonCommon::RateUs::RateUsService& rateUs)
        : levelEvents_(levelEvents),
          levelOwner_(dynamic_cast<engine::Component*>(&levelEvents)),
          windows_(windows),
          rateUs_(rateUs) {}

    void Initialize() override;
    void Dispose() override;
    void Tick() override;

private:
    void OnLevelCompleted() { pending_ = true; }

    Gameplay::ILevelEventable& levelEvents_;
    // The component behind levelEvents_, so a level flow gone first is not touched.
    engine::Ref<engine::Component> levelOwner_;
    UI::Windows::WindowsController::WindowsController& windows_;
    QuillonCommon::RateUs::RateUsService& rateUs_;
    bool pending_ = false;
};

}  // namespace Core::Controllers
