#pragma once
// The Ui scene's bindings: the window manager, its three commands, their
// providers and their factories, and, when levels are played, the windows
// (the main screen, the victory and restart windows), registered with the
// manager as soon as it is made.
#include "engine/di/Installer.h"

namespace Installers {

class UiSceneInstaller final : public engine::di::Installer {
public:
    // `levels`: the game's windows too; a one-stage run has no level flow for them.
    explicit UiSceneInstaller(bool levels = false) : levels_(levels) {}

    void InstallBindings(engine::di::Container& container) override;

private:
    void BindWindowsDependencies(engine::di::Container& container) const;
    static void InstallFactories(engine::di::Container& container);

    bool levels_;
};

}  // namespace Installers
