#pragma once
// The quest module's two configuration roots as one settings asset
// (Quests/QuestSettingsInstaller.json); installing binds each as the one
// shared instance every consumer receives.
#include "common/quests/config/AchievementsConfig.h"
#include "common/quests/config/DailyQuestsConfig.h"
#include "engine/di/Installer.h"

namespace QuillonCommon::Quests {

class QuestSettingsInstaller final : public engine::di::Installer {
public:
    engine::AssetPtr<Quests::AchievementsConfig> AchievementsConfig;
    engine::AssetPtr<Quests::DailyQuestsConfig> DailyQuestsConfig;

    void InstallBindings(engine::di::Container& container) override;

    static void Fields(engine::FieldSet<QuestSettingsInstaller>& f) {
        f.Add("AchievementsConfig", &QuestSettingsInstaller::AchievementsConfig)
            .Add("DailyQuestsConfig", &QuestSettingsInstaller::DailyQuestsConfig);
    }
    void Validate(engine::FieldReader& reader) const;
};

}  // namespace QuillonCommon::Quests
