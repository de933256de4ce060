#pragma once
// Draws the period's daily tasks when their refresh time has come, checked
// every frame, so a new install has its tasks from the first frame on.
#include "common/quests/progress/DailyQuestRefresh.h"
#include "engine/di/Inject.h"
#include "engine/di/Lifecycle.h"

namespace app {

class DailyQuestsRefresher final : public engine::di::IInitializable, public engine::di::ITickable {
public:
    using Inject = engine::di::Inject<QuillonCommon::Quests::DailyQuestRefresh&>;
    explicit DailyQuestsRefresher(QuillonCommon::Quests::DailyQuestRefresh& refresh)
        : refresh_(refresh) {}

    void Initialize() override { refresh_.RefreshIfDue(); }
    void Tick() override { refresh_.RefreshIfDue(); }

private:
    QuillonCommon::Quests::DailyQuestRefresh& refresh_;
};

}  // namespace app
