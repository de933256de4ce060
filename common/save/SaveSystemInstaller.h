#pragma once
// Binds the save container, one for the whole program, over the data folder.
#include <filesystem>

#include "engine/di/Installer.h"

namespace QuillonCommon::SaveSystem {

class SaveSystemInstaller final : public engine::di::Installer {
public:
    explicit SaveSystemInstaller(std::filesystem::path dataFolder)
        : dataFolder_(std::move(dataFolder)) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    std::filesystem::path dataFolder_;
};

}  // namespace QuillonCommon::SaveSystem
