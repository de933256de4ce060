#pragma once
// The authored settings the Ui scene's windows read, bound as instances: the
// level reward (bound for injection, though nothing asks for it yet) and the
// store pages of the version check.
#include "engine/assets/FieldCodec.h"
#include "engine/di/Installer.h"
#include "gameplay/levels/LevelReward.h"
#include "services/appversion/AppVersionComparerSettings.h"

class SettingsInstaller final : public engine::di::Installer {
public:
    SettingsInstaller(
        engine::AssetPtr<Game::Settings::LevelReward> levelReward,
        engine::AssetPtr<AppVersionComparer::AppVersionComparerSettings> versionComparerSettings)
        : levelReward(std::move(levelReward)),
          versionComparerSettings(std::move(versionComparerSettings)) {}

    void InstallBindings(engine::di::Container& container) override;

private:
    engine::AssetPtr<Game::Settings::LevelReward> levelReward;
    engine::AssetPtr<AppVersionComparer::AppVersionComparerSettings> versionComparerSettings;
};
