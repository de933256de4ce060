#pragma once
// The Ui scene's HUD bindings: the HUD's view, found in the scene, and the
// controller that keeps its coin counter on the player's coins (from the
// Game scene's container above), and the wallet-backed resource widget
// provider and HUD model.
#include "engine/di/Installer.h"

namespace Installers {

class HudInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Installers
