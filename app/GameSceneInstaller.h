#pragma once
// The bindings of the play scene: the level controller and the input surface
// found in the scene, the player's progress, the factories of balls and
// stages, and the sound effects that answer the game's events (the game
// settings come from GameSettingsInstaller). A scene that plays one stage without levels leaves out
// the level controller; it still reads the progress, for the player's vibration setting.
#include "engine/di/Installer.h"

namespace Installers {

class GameSceneInstaller final : public engine::di::Installer {
public:
    explicit GameSceneInstaller(bool levels = true) : levels_(levels) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    bool levels_;
};

}  // namespace Installers
