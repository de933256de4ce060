#pragma once
// The Ui scene's bindings: the windows (views found in the scene, their
// controllers made when the container is built; the main screen and the
// victory and restart windows only when levels are played), the window
// manager, which has every window registered as soon as it is made, its three
// commands, their providers and their factories.
#include "engine/di/Installer.h"

namespace UI::Windows::WindowsController {
class WindowsController;
}

namespace Installers {

class UiSceneInstaller final : public engine::di::Installer {
public:
    // `levels`: the game's windows too; a one-stage run has no level flow for them.
    // `shop`: the shop window too (with levels only).
    explicit UiSceneInstaller(bool levels = false, bool shop = false)
        : levels_(levels), shop_(levels && shop) {}

    void InstallBindings(engine::di::Container& container) override;

private:
    void BindWindowsDependencies(engine::di::Container& container) const;
    static void InstallFactories(engine::di::Container& container);
    // Restart, victory and main screen (when levels are played), then the service windows.
    static void OnInstantiatedWindowsController(
        engine::di::Container& container,
        UI::Windows::WindowsController::WindowsController& controller, bool levels, bool shop);

    bool levels_;
    bool shop_;
};

}  // namespace Installers
