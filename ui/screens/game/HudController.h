#pragma once
// Keeps the HUD's coin counter on the player's coin count: every change
// bumps the counter and gives a light haptic tick.
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "ui/screens/game/HudView.h"

namespace UI::Hud {

class HudController final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    using Inject = engine::di::Inject<HudView&, Gameplay::PlayerProgressContainer&>;
    HudController(HudView& hudView, Gameplay::PlayerProgressContainer& progressContainer)
        : _hudView(hudView), progressContainer(progressContainer) {}

    void Initialize() override;
    void Dispose() override;

private:
    void OnCoinsCountChangedHandler();

    engine::Ref<HudView> _hudView;
    Gameplay::PlayerProgressContainer& progressContainer;
    // The progress object subscribed to; the container may replace its object later.
    Gameplay::PlayerProgress* subscribed_ = nullptr;
};

}  // namespace UI::Hud
