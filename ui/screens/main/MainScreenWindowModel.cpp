/*
 * Reads and flips the player's stored vibration setting, keeping the haptics switch equal to it.
 */
#include "ui/screens/main/MainScreenWindowModel.h"

#include "gameplay/haptics/TapticBroker.h"

namespace UI::MainScreen {

bool MainScreenWindowModel::IsVibroDisabled() const {
    return progressContainer.Progress().VibroDisabled();
}

bool MainScreenWindowModel::ChangeVibrationState() {
    Gameplay::PlayerProgress& progress = progressContainer.Progress();
    progress.ToggleVibro();
    // TapticBroker holds a separate flag, so without this copy it would keep the old setting.
    Gameplay::TapticBroker::TaptickDisabled = progress.VibroDisabled();
    return IsVibroDisabled();
}

}  // namespace UI::MainScreen
