/*
 * Passes the two loaded configurations to the container as shared instances. Validate rejects
 * settings that lack either one, so InstallBindings hands both pointers on without a null check.
 */
#include "common/quests/config/QuestSettingsInstaller.h"

#include <memory>

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"

namespace QuillonCommon::Quests {

// The types are written with `Quests::` because the bare names mean the members here. The pointer
// casts share ownership with the asset pointers and copy no configuration.
void QuestSettingsInstaller::InstallBindings(engine::di::Container& container) {
    // Bound as mutable types for injection; no consumer changes them.
    container.Bind<Quests::AchievementsConfig>().FromInstance(
        std::const_pointer_cast<Quests::AchievementsConfig>(AchievementsConfig));
    container.Bind<Quests::DailyQuestsConfig>().FromInstance(
        std::const_pointer_cast<Quests::DailyQuestsConfig>(DailyQuestsConfig));
}

void QuestSettingsInstaller::Validate(engine::FieldReader& reader) const {
    if (!AchievementsConfig) {
        auto at = reader.Field("AchievementsConfig");
        reader.Fail("the achievements are missing");
    }
    if (!DailyQuestsConfig) {
        auto at = reader.Field("DailyQuestsConfig");
        reader.Fail("the daily quests are missing");
    }
}

}  // namespace QuillonCommon::Quests
