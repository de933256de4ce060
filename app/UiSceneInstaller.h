#pragma once
// The Ui scene's bindings, in three groups: the windows (views found in the
// scene, their controllers made when the container is built; the main screen,
// the game screen and the victory and restart windows only when levels are
// played), the window manager, which has every window registered as soon as
// it is made, its three commands and their providers; the HUD's coin counter,
// kept on the player's coins from the Game scene's container; the commands'
// factories.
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
    static void BindHudDependencies(engine::di::Container& container);
    static void InstallFactories(engine::di::Container& container);
    // Restart, victory, main screen and game screen (when levels are played), then the
    // service windows: app update, no ads.
    static void OnInstantiatedWindowsController(
        engine::di::Container& container,
        UI::Windows::WindowsController::WindowsController& controller, bool levels, bool shop);

    bool levels_;
    bool shop_;
};

}  // namespace Installers
