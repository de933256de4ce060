#pragma once
// How many stages a level put together at random holds: a range, both ends
// included. Stored inside the levels container.
#include <cstdint>

#include "engine/assets/FieldSet.h"

namespace Gameplay {

struct RandomLevelInfo {
    int32_t MinStagesCount = 3;
    int32_t MaxStagesCount = 5;

    static void Fields(engine::FieldSet<RandomLevelInfo>& f) {
        f.Add("MinStagesCount", &RandomLevelInfo::MinStagesCount)
            .Add("MaxStagesCount", &RandomLevelInfo::MaxStagesCount);
    }
};

}  // namespace Gameplay
