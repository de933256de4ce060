#pragma once
// The game's project-wide bindings, alive for the whole run: the scene
// loader, the sprite atlases, the focus/pause relay (made at once and kept
// across scene loads), the application controller (made at once: it starts
// analytics and the first session), the resource widgets' wallet reader (a
// new one for every asker) and the analytics networks' buffers.
#include "engine/di/Installer.h"

namespace Installers {

class ProjectMonoInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Installers
