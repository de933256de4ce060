#pragma once
// The Loading scene's binding: its initer, made when the scene's container is
// built, which loads Game and then Ui.
#include "engine/di/Installer.h"

namespace Installers {

class LoadingSceneInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Installers
