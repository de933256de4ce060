/*
 * Binds two settings objects as container instances, each a fresh copy made by dereferencing its
 * asset pointer, so both pointers must be set before InstallBindings runs.
 */
#include "app/SettingsInstaller.h"

#include <memory>

#include "engine/di/Container.h"

void SettingsInstaller::InstallBindings(engine::di::Container& container) {
    // Copies: the loaded assets themselves stay as authored.
    container.Bind<Game::Settings::LevelReward>().FromInstance(
        std::make_shared<Game::Settings::LevelReward>(*levelReward));
    container.Bind<AppVersionComparer::AppVersionComparerSettings>().FromInstance(
        std::make_shared<AppVersionComparer::AppVersionComparerSettings>(*versionComparerSettings));
}
