#pragma once
// A stored classification of general-purpose triggers; nothing reads it yet.
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/assets/FieldCodec.h"

namespace Gameplay {

enum class TriggerTypes : int32_t { MAGNET = 0, TARGET = 1, OBSTACLE = 2 };

}  // namespace Gameplay

template <>
struct engine::EnumNames<Gameplay::TriggerTypes> {
    static constexpr std::pair<Gameplay::TriggerTypes, std::string_view> kNames[] = {
        {Gameplay::TriggerTypes::MAGNET, "MAGNET"},
        {Gameplay::TriggerTypes::TARGET, "TARGET"},
        {Gameplay::TriggerTypes::OBSTACLE, "OBSTACLE"}};
};
