#pragma once
// The tunable values of throwing, authored in Settings/GameSettings, bound as
// an instance for the play scene's launchers.
#include "engine/assets/FieldCodec.h"
#include "engine/di/Installer.h"
#include "gameplay/throwing/GameSettings.h"

class GameSettingsInstaller final : public engine::di::Installer {
public:
    static constexpr const char* kGameSettingsPath = "Settings/GameSettings";

    explicit GameSettingsInstaller(engine::AssetPtr<Gameplay::GameSettings> gameSettings)
        : gameSettings(std::move(gameSettings)) {}

    void InstallBindings(engine::di::Container& container) override;

private:
    engine::AssetPtr<Gameplay::GameSettings> gameSettings;
};
