/*
 * Adds one binding to the container it is given and keeps no state of its own.
 */
#include "common/CommonInstaller.h"

#include "common/GameController.h"
#include "engine/di/Container.h"

namespace QuillonCommon {

void CommonInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<Common::Controller::GameController>()
        .FromNewComponentOnNewGameObject()
        .AsSingle();
}

}  // namespace QuillonCommon
