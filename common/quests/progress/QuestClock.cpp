/*
 * Returns the fixed time once one is set, otherwise the system clock's current Unix time.
 */
#include "common/quests/progress/QuestClock.h"

#include <chrono>

#include "common/DateTimeExtensions.h"

namespace QuillonCommon::Quests {

int QuestClock::Now() const {
    if (fixed_) return *fixed_;
    return Common::Extensions::DateTimeExtensions::ToUnixTime(std::chrono::system_clock::now());
}

}  // namespace QuillonCommon::Quests
