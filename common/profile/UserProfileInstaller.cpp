/*
 * Binds the model, then hands the save container one new record of each kind, which it owns from
 * then on through the unique_ptr.
 */
#include "common/profile/UserProfileInstaller.h"

#include <memory>

#include "common/profile/BaseUserProfileModel.h"
#include "common/profile/UserData.h"
#include "common/profile/UserInventory.h"
#include "common/save/DataContainer.h"
#include "engine/di/Container.h"

namespace QuillonCommon::UserProfile {

void UserProfileInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<BaseUserProfileModel>().AsSingle();
    // Resolved at once, so the save container has to be bound before this installer runs.
    container.Resolve<SaveSystem::DataContainer>()
        .RegisterSaveable(std::make_unique<UserInventory>())
        .RegisterSaveable(std::make_unique<UserData>());
}

}  // namespace QuillonCommon::UserProfile
