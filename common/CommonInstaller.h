#pragma once
// Binds the common library's GameController: one, made on first request as
// a new component on a new scene object of its own.
#include "engine/di/Installer.h"

namespace QuillonCommon {

class CommonInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace QuillonCommon
