#pragma once
// The period's daily tasks with the extra-reward panel over them and the time
// left until they are replaced ("hh:mm:ss", redrawn every tick while open).
// "DailyQuestBackButton" closes it, "AchievementsButton" opens the
// achievements over it.
//
//   DailyQuestWindow& window = DailyQuestWindow::Build(canvasRect, style);
//   window.ShowWithData(service.CollectDataFromWindow());
#include <vector>

#include "common/EngineEventsBroadcaster.h"
#include "common/quests/progress/DailyQuestWindowData.h"
#include "common/quests/progress/QuestClock.h"
#include "common/quests/rewards/ClaimCommands.h"
#include "common/quests/windows/BaseWindow.h"
#include "common/quests/windows/DailyQuestItem.h"
#include "common/quests/windows/ExtraRewardContainer.h"
#include "engine/di/Injectable.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "ui/style/UiStyle.h"

namespace QuillonCommon::Quests {

class DailyQuestWindow final : public BaseWindow, public engine::di::Injectable<DailyQuestWindow> {
public:
    static constexpr const char* kName = "DailyQuestWindow";
    static constexpr const char* kBackButton = "DailyQuestBackButton";
    static constexpr const char* kAchievementsButton = "AchievementsButton";

    // The window under `parent` (a canvas), hidden until shown.
    static DailyQuestWindow& Build(engine::ui::RectTransform& parent,
                                   const ::UI::Style::UiStyle& style);

    // Asks for the tasks to be replaced now.
    engine::Event<> RefreshQuests;
    // The achievements button was tapped.
    engine::Event<> AchievementsRequested;

    void Construct(Utils::EngineEventsBroadcaster& broadcaster,
                   DailyQuestItemMemoryPool& dailyQuestItemMemoryPool,
                   IClaimExtraRewardCommand& claimExtraRewardCommand, QuestClock& clock);
    void ShowWithData(const DailyQuestWindowData& windowData);
    void UpdateWindowData(const DailyQuestWindowData& windowData);
    bool IsOpened() const { return _isOpened; }

    const std::vector<DailyQuestItem*>& Items() const { return _listItems; }
    ExtraRewardContainer& ExtraReward() const { return *_extraRewardContainer; }
    const engine::ui::Label& TimerLabel() const { return *_timerLabel; }
    engine::ui::Button& BackButton() const { return *_backButton; }

private:
    void Draw(const DailyQuestWindowData& windowData);
    void DespawnItems();
    void OnTimerTick();
    void OnBack();
    engine::Task<> CloseAsync();
    void OnMissionsReset() {}
    void OnAchievements() { AchievementsRequested(); }
    void OnClaimExtraReward(RewardData reward);

    engine::ui::ScrollRect* _tasksRect = nullptr;
    engine::ui::Button* _backButton = nullptr;
    engine::ui::Button* _missionsResetButton = nullptr;
    engine::ui::Button* _achievementsButton = nullptr;
    engine::ui::Label* _timerLabel = nullptr;
    ExtraRewardContainer* _extraRewardContainer = nullptr;
    engine::ui::Image* _currentMoneyIcon = nullptr;

    Utils::EngineEventsBroadcaster* _broadcaster = nullptr;
    DailyQuestItemMemoryPool* _dailyQuestItemMemoryPool = nullptr;
    IClaimExtraRewardCommand* _claimExtraRewardCommand = nullptr;
    QuestClock* _clock = nullptr;

    int _refreshTime = 0;
    std::vector<DailyQuestItem*> _listItems;
    bool _isOpened = false;
};

}  // namespace QuillonCommon::Quests
