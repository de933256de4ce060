#pragma once
// The saved user record: display name, the selected item (the worn skin) and
// a level number (file UserData.sav).
#include <string>

#include "common/save/SaveableBase.h"

namespace QuillonCommon::UserProfile {

class UserData final : public SaveSystem::SaveRecord<UserData> {
public:
    std::string Name;
    std::string SkinId;
    int Level = 0;

    void InitDefaultData() override {
        Name = "Player";
        SkinId = "default_skin";
        Level = 0;
    }

    static void SavedMembers(SaveSystem::SaveFields<UserData>& f) {
        f.Add("Name", &UserData::Name)
            .Add("SkinId", &UserData::SkinId)
            .Add("Level", &UserData::Level);
    }
};

}  // namespace QuillonCommon::UserProfile
