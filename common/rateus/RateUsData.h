#pragma once
// The saved rate-us record (file RateUsData.sav): whether the player has
// rated the app, after which the prompt never returns.
#include "common/save/SaveableBase.h"

namespace QuillonCommon::RateUs {

class RateUsData final : public SaveSystem::SaveRecord<RateUsData> {
public:
    bool WasRated() const { return wasRated; }
    void MarkRated() { wasRated = true; }

    void InitDefaultData() override { wasRated = false; }

    static void SavedMembers(SaveSystem::SaveFields<RateUsData>& f) {
        f.Add("wasRated", &RateUsData::wasRated);
    }

private:
    bool wasRated = false;
};

}  // namespace QuillonCommon::RateUs
