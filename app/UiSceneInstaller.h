#pragma once
// The Ui scene's bindings: the window manager, its three commands, their
// providers and their factories. The windows themselves register with the
// manager as they are added to the scene.
#include "engine/di/Installer.h"

namespace Installers {

class UiSceneInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override;

private:
    static void BindWindowsDependencies(engine::di::Container& container);
    static void InstallFactories(engine::di::Container& container);
};

}  // namespace Installers
