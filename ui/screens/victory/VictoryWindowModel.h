#pragma once
// What the victory window changes in the player's progress: the coins of a
// claimed reward, credited as they arrive.
#include "engine/di/Inject.h"
#include "gameplay/progress/PlayerProgressContainer.h"

namespace Windows::VictoryWindow {

class VictoryWindowModel {
public:
    using Inject = engine::di::Inject<Gameplay::PlayerProgressContainer&>;

    explicit VictoryWindowModel(Gameplay::PlayerProgressContainer& progressContainer)
        : progressContainer(progressContainer) {}

    // Raises the coin-count change the HUD counter shows.
    void ApplyReward(int count) { progressContainer.Progress().AddCoins(count); }

private:
    Gameplay::PlayerProgressContainer& progressContainer;
};

}  // namespace Windows::VictoryWindow
