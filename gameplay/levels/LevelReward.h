#pragma once
// What a completed level pays, as authored in Settings/LevelReward: a reward
// record and a multiplier. Bound for injection with the other settings; the
// level controller pays its own fixed reward and reads none of it.
#include <cstdint>
#include <string>

#include "engine/assets/FieldSet.h"

namespace Core::Content::Data {

struct RewardData {
    std::string ItemId;
    int32_t Count = 0;

    static void Fields(engine::FieldSet<RewardData>& f) {
        f.Add("ItemId", &RewardData::ItemId).Add("Count", &RewardData::Count, engine::kNonNegative);
    }
};

}  // namespace Core::Content::Data

namespace Game::Settings {

struct LevelReward {
    static constexpr const char* kResourcePath = "Settings/LevelReward";

    Core::Content::Data::RewardData RewardData;
    int Multiplier = 1;

    static void Fields(engine::FieldSet<LevelReward>& f) {
        f.Add("RewardData", &LevelReward::RewardData)
            .Add("Multiplier", &LevelReward::Multiplier, engine::ValueRange{1, 1000});
    }
};

}  // namespace Game::Settings
