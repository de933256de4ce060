#pragma once
// The main screen's data: the player's vibration setting.
#include "engine/di/Inject.h"
#include "gameplay/progress/PlayerProgressContainer.h"

namespace UI::MainScreen {

class MainScreenWindowModel {
public:
    using Inject = engine::di::Inject<Gameplay::PlayerProgressContainer&>;
    explicit MainScreenWindowModel(Gameplay::PlayerProgressContainer& progressContainer)
        : progressContainer(progressContainer) {}

    bool IsVibroDisabled() const;
    // Flips the stored setting and the haptics switch with it; the new VibroDisabled.
    bool ChangeVibrationState();

private:
    Gameplay::PlayerProgressContainer& progressContainer;
};

}  // namespace UI::MainScreen
