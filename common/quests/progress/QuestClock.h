#pragma once
// The one source of "now" for the quest module, in Unix seconds (UTC). It
// follows the system clock until a test sets it.
#include <optional>

namespace QuillonCommon::Quests {

class QuestClock {
public:
    int Now() const;
    void Set(int unixSeconds) { fixed_ = unixSeconds; }
    void Advance(int seconds) { fixed_ = Now() + seconds; }

private:
    std::optional<int> fixed_;
};

}  // namespace QuillonCommon::Quests
