#pragma once
// The kinds of game event that quests count. The first three numbers are
// fixed by saved content and stay; the game's own kinds follow them.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/FieldCodec.h"

namespace QuillonCommon::Quests {

enum class EventType : int32_t {
    CompleteAchievement = 0,
    TestType = 1,
    TestType1 = 2,
    LevelCompleted = 3,
    CupHit = 4,
    StageClearedWithoutMiss = 5,
    CoinsEarned = 6,
};

// The kinds that the module and the game report through LogEvent or
// LogEventWithValue, so each needs an achievement to count it.
inline constexpr EventType kLoggedEventTypes[] = {
    EventType::CompleteAchievement, EventType::LevelCompleted, EventType::CupHit,
    EventType::StageClearedWithoutMiss, EventType::CoinsEarned};

// The enumerator's name, or the number for a value without one.
std::string EventTypeName(EventType type);

}  // namespace QuillonCommon::Quests

template <>
struct engine::EnumNames<QuillonCommon::Quests::EventType> {
    using E = QuillonCommon::Quests::EventType;
    static constexpr std::pair<E, std::string_view> kNames[] = {
        {E::CompleteAchievement, "CompleteAchievement"},
        {E::TestType, "TestType"},
        {E::TestType1, "TestType1"},
        {E::LevelCompleted, "LevelCompleted"},
        {E::CupHit, "CupHit"},
        {E::StageClearedWithoutMiss, "StageClearedWithoutMiss"},
        {E::CoinsEarned, "CoinsEarned"}};
};
