#pragma once
// Binds the quest module: the achievements and the daily quests (data,
// services, counters, the windows found in the scene and their row pools,
// built in code under "ObjectPool"), the currency mappers, the events
// logger, the tick source, the announcements, and registers the two saved
// records. The configuration comes from QuestSettingsInstaller, the profile
// and the save container from the project's installers.
//
//   container.Install<QuestSettingsInstaller>(settings);
//   container.Install<QuestModuleInstaller>();
#include <cstddef>

#include "engine/di/Installer.h"

namespace QuillonCommon::Quests {

class QuestModuleInstaller final : public engine::di::Installer {
public:
    static constexpr const char* kPoolGroup = "ObjectPool";
    static constexpr size_t kAchievementItems = 15;
    static constexpr size_t kDailyItems = 10;

    void InstallBindings(engine::di::Container& container) override;

private:
    static void InstallAchievements(engine::di::Container& container);
    static void InstallDailyQuests(engine::di::Container& container);
    static void InstallCurrency(engine::di::Container& container);
    static void InstallCommon(engine::di::Container& container);
};

}  // namespace QuillonCommon::Quests
