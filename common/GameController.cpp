/*
 * Both callbacks save through the container given to Construct, and do nothing until it has run.
 */
#include "common/GameController.h"

namespace QuillonCommon::Common::Controller {

void GameController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && _dataContainer) _dataContainer->Save();
}

void GameController::OnDestroy() {
    if (_dataContainer) _dataContainer->Save();
}

}  // namespace QuillonCommon::Common::Controller
