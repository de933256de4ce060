#pragma once
// The Ui scene's bindings: the windows (views found in the scene, their
// controllers made when the container is built), the window manager, which
// has every window registered as soon as it is made, its three commands,
// their providers and their factories.
#include "engine/di/Installer.h"

namespace UI::Windows::WindowsController {
class WindowsController;
}

namespace Installers {

class UiSceneInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override;

private:
    static void BindWindowsDependencies(engine::di::Container& container);
    static void InstallFactories(engine::di::Container& container);
    static void OnInstantiatedWindowsController(
        engine::di::Container& container,
        UI::Windows::WindowsController::WindowsController& controller);
};

}  // namespace Installers
