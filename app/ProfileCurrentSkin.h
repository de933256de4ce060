#pragma once
// The skin the player wears, for the ball wardrobe: the profile's current item.
#include <string>

#include "common/profile/BaseUserProfileModel.h"
#include "engine/di/Inject.h"
#include "gameplay/throwing/BallWardrobe.h"

namespace Core::Controllers {

class ProfileCurrentSkin final : public Gameplay::ICurrentSkin {
public:
    using Inject = engine::di::Inject<QuillonCommon::UserProfile::BaseUserProfileModel&>;
    explicit ProfileCurrentSkin(QuillonCommon::UserProfile::BaseUserProfileModel& profile)
        : profile_(profile) {}
    std::string CurrentSkinId() const override { return profile_.CurrentItemId(); }

private:
    QuillonCommon::UserProfile::BaseUserProfileModel& profile_;
};

}  // namespace Core::Controllers
