#pragma once
// The window over a failed stage: its button starts the level again.
#include "engine/di/Inject.h"
#include "gameplay/levels/ILevelControllable.h"
#include "gameplay/levels/ILevelEventable.h"
#include "ui/screens/base/LevelStepWindowController.h"
#include "ui/screens/restart/RestartWindowView.h"

namespace Windows::RestartWindow {

class RestartWindowController final : public UI::Screens::Base::LevelStepWindowController {
public:
    using HideProvider = UI::Windows::WindowsController::Commands::HideWindowCommandProvider;
    using Inject = engine::di::Inject<RestartWindowView&, HideProvider&, Gameplay::ILevelEventable&,
                                      Gameplay::ILevelControllable&>;

    RestartWindowController(RestartWindowView& view, HideProvider& hide,
                            Gameplay::ILevelEventable& levelEvents,
                            Gameplay::ILevelControllable& levelController)
        : LevelStepWindowController(view, view.restartButton, levelEvents, hide),
          levelController(levelController) {}

private:
    void Step() override { levelController.Restart(); }

    Gameplay::ILevelControllable& levelController;
};

}  // namespace Windows::RestartWindow
