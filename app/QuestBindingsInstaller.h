#pragma once
// The quest module's pieces the game plays with: the authored content, the
// two saved records, progress and its logger, the announcements on the
// notification view built in this scene, the reward mappers and the daily
// refresh. Installed in the Ui scene's container, where the view is found;
// the Ui scene is loaded once a run, so the records are registered once.
#include "common/quests/config/QuestSettingsInstaller.h"
#include "engine/di/Installer.h"

namespace app {

class QuestBindingsInstaller final : public engine::di::Installer {
public:
    static constexpr const char* kSettingsPath = "Quests/QuestSettingsInstaller";

    explicit QuestBindingsInstaller(QuillonCommon::Quests::QuestSettingsInstaller settings)
        : settings_(std::move(settings)) {}
    void InstallBindings(engine::di::Container& container) override;

private:
    QuillonCommon::Quests::QuestSettingsInstaller settings_;
};

}  // namespace app
