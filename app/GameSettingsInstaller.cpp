#include "app/GameSettingsInstaller.h"

#include <memory>

#include "engine/di/Container.h"

void GameSettingsInstaller::InstallBindings(engine::di::Container& container) {
    // A copy: the loaded asset itself stays as authored.
    container.Bind<Gameplay::GameSettings>().FromInstance(
        std::make_shared<Gameplay::GameSettings>(*gameSettings));
}
