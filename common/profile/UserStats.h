#pragma once
// A saved record of the player's score. Nothing registers it yet, so it has
// no file and the save container does not hold it.
#include <cstdint>

#include "common/save/SaveableBase.h"

namespace QuillonCommon::UserProfile {

class UserStats final : public SaveSystem::SaveRecord<UserStats> {
public:
    int64_t TotalScore = 0;

    void InitDefaultData() override { TotalScore = 0; }

    static void SavedMembers(SaveSystem::SaveFields<UserStats>& f) {
        f.Add("TotalScore", &UserStats::TotalScore);
    }
};

}  // namespace QuillonCommon::UserProfile
