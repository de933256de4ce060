/*
 * Hands the configured task list to the achievements window on request; both are held by reference
 * and must outlive the service.
 */
#pragma once
// Opens the achievements window with every achievement.
#include "common/quests/config/AchievementsConfig.h"
#include "common/quests/services/IService.h"
#include "common/quests/windows/AchievementsWindow.h"
#include "engine/di/Inject.h"

namespace QuillonCommon::Quests {

class AchievementsService final : public IAchievementsService {
public:
    using Inject = engine::di::Inject<AchievementsConfig&, AchievementsWindow&>;
    AchievementsService(const AchievementsConfig& config, AchievementsWindow& achievementsWindow)
        : _config(config), _achievementsWindow(achievementsWindow) {}

    // The service subscribes to nothing, so both lifecycle calls are empty and ShowWindow does not
    // depend on them.
    void Initialize() override {}
    void Dispose() override {}
    void ShowWindow() override { _achievementsWindow.ShowWithData(_config.TasksData); }

private:
    const AchievementsConfig& _config;
    AchievementsWindow& _achievementsWindow;
};

}  // namespace QuillonCommon::Quests
