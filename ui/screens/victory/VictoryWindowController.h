#pragma once
// The window over a completed level: its button pays the level's coins and
// starts the next level.
#include "engine/di/Inject.h"
#include "gameplay/levels/ILevelControllable.h"
#include "gameplay/levels/ILevelEventable.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "ui/screens/base/LevelStepWindowController.h"
#include "ui/screens/victory/VictoryWindowView.h"

namespace Windows::VictoryWindow {

class VictoryWindowController final : public UI::Screens::Base::LevelStepWindowController {
public:
    using HideProvider = UI::Windows::WindowsController::Commands::HideWindowCommandProvider;
    using Inject =
        engine::di::Inject<VictoryWindowView&, HideProvider&, Gameplay::ILevelEventable&,
                           Gameplay::ILevelControllable&, Gameplay::PlayerProgressContainer&>;

    VictoryWindowController(VictoryWindowView& view, HideProvider& hide,
                            Gameplay::ILevelEventable& levelEvents,
                            Gameplay::ILevelControllable& levelController,
                            Gameplay::PlayerProgressContainer& progressContainer)
        : LevelStepWindowController(view, view.nextLevelButton, levelEvents, hide),
          levelController(levelController),
          progressContainer(progressContainer) {}

private:
    void Step() override {
        progressContainer.Progress().AddCoins(levelController.Reward());
        levelController.NextLevel();
    }

    Gameplay::ILevelControllable& levelController;
    Gameplay::PlayerProgressContainer& progressContainer;
};

}  // namespace Windows::VictoryWindow
