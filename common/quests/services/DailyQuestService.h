#pragma once
// Keeps the daily tasks current and opens their window: between Initialize
// and Dispose every tick replaces the tasks once their time has come and
// redraws the window when it is open.
#include "common/EngineEventsBroadcaster.h"
#include "common/quests/config/DailyQuestsConfig.h"
#include "common/quests/progress/DailyQuestRefresh.h"
#include "common/quests/progress/DailyQuestWindowData.h"
#include "common/quests/services/IService.h"
#include "common/quests/windows/DailyQuestWindow.h"
#include "common/save/DataContainer.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::Quests {

class DailyQuestService final : public IDailyQuestService {
public:
    using Inject =
        engine::di::Inject<DailyQuestRefresh&, DailyQuestsConfig&, Utils::EngineEventsBroadcaster&,
                           DailyQuestWindow&, SaveSystem::DataContainer&>;
    DailyQuestService(DailyQuestRefresh& refresh, const DailyQuestsConfig& config,
                      Utils::EngineEventsBroadcaster& broadcaster,
                      DailyQuestWindow& dailyQuestWindow, SaveSystem::DataContainer& dataContainer)
        : _refresh(refresh),
          _config(config),
          _broadcaster(broadcaster),
          _dailyQuestWindow(dailyQuestWindow),
          _dataContainer(dataContainer) {}

    void Initialize() override;
    void Dispose() override;
    // Throws "Not found data from daily task : <id>" (and shows nothing) for
    // an active task the configuration no longer has.
    void ShowWindow() override;
    // The window's snapshot of the period; throws as ShowWindow does.
    DailyQuestWindowData CollectDataFromWindow() const;
    // Replaces the tasks now and redraws the open window.
    void RefreshQuests();

private:
    void OnTick();
    void DailyQuestWindowOnRefreshQuests() { RefreshQuests(); }
    void RedrawIfOpen();

    DailyQuestRefresh& _refresh;
    const DailyQuestsConfig& _config;
    Utils::EngineEventsBroadcaster& _broadcaster;
    DailyQuestWindow& _dailyQuestWindow;
    SaveSystem::DataContainer& _dataContainer;
};

}  // namespace QuillonCommon::Quests
