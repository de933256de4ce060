#pragma once
// The bindings of the play scene: the level controller and the input surface
// found in the scene, the player's progress, the game settings asset, and the
// factories of balls and stages.
#include "engine/di/Installer.h"

namespace Installers {

class GameSceneInstaller final : public engine::di::Installer {
public:
    static constexpr const char* kGameSettingsPath = "Settings/GameSettings";

    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Installers
