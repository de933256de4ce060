#pragma once
// The splash scene's binding: its initer, made when the scene's container is
// built, which moves on to the Loading scene.
#include "engine/di/Installer.h"

namespace Installers {

class SplashSceneInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Installers
