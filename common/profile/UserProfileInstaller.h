#pragma once
// Binds the profile model, one for the whole program, and registers its two
// records with the save container (which loads or creates their files).
#include "engine/di/Installer.h"

namespace QuillonCommon::UserProfile {

class UserProfileInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace QuillonCommon::UserProfile
