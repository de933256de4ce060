#pragma once
// Opens the first windows when the Ui scene starts: the main screen, as the
// bottom of the window stack, and over it, modally, the app-update window
// when the installed version is older than the remotely required one. It
// starts the two quest services there and ends them with the scene's
// container (or with itself, whichever goes first), and opens the daily
// quests from the main screen's quests button and the achievements from the
// daily window's achievements button.
#include "common/EngineEventsBroadcaster.h"
#include "common/quests/services/IService.h"
#include "common/quests/windows/DailyQuestWindow.h"
#include "engine/core/Component.h"
#include "engine/di/Injectable.h"
#include "services/appversion/AppVersionComparerService.h"
#include "ui/screens/main/MainScreenWindowView.h"
#include "ui/windows/commands/ShowModalWindowCommandProvider.h"
#include "ui/windows/commands/factories/ShowWindowCommandFactory.h"

namespace Core::Scenes {

class UiSceneController final : public engine::Component,
                                public engine::di::Injectable<UiSceneController> {
public:
    using ShowWindowCommandFactory =
        UI::Windows::WindowsController::Commands::Factories::ShowWindowCommandFactory;
    using ShowModalWindowCommandProvider =
        UI::Windows::WindowsController::Commands::ShowModalWindowCommandProvider;

    // What the quest module gives the game's UI.
    struct Quests {
        QuillonCommon::Quests::IAchievementsService& achievementsService;
        QuillonCommon::Quests::IDailyQuestService& dailyQuestService;
        QuillonCommon::Quests::DailyQuestWindow& dailyQuestWindow;
        QuillonCommon::Utils::EngineEventsBroadcaster& broadcaster;
    };

    void Construct(ShowWindowCommandFactory& showWindowCommandFactory,
                   AppVersionComparer::AppVersionComparerService& versionComparerService,
                   ShowModalWindowCommandProvider& showModalWindowCommandProvider,
                   UI::MainScreen::MainScreenWindowView& mainScreen,
                   QuillonCommon::Quests::IAchievementsService& achievementsService,
                   QuillonCommon::Quests::IDailyQuestService& dailyQuestService,
                   QuillonCommon::Quests::DailyQuestWindow& dailyQuestWindow,
                   QuillonCommon::Utils::EngineEventsBroadcaster& broadcaster);
    void Start() override;
    void OnDestroy() override;

private:
    void StartQuests();
    // Safe twice: the container's disposal and the controller's end both call it.
    void EndQuests();
    void OpenDailyQuests();
    void OpenAchievements();

    ShowWindowCommandFactory* showWindowCommandFactory = nullptr;
    AppVersionComparer::AppVersionComparerService* versionComparerService = nullptr;
    ShowModalWindowCommandProvider* showModalWindowCommandProvider = nullptr;
    UI::MainScreen::MainScreenWindowView* mainScreen = nullptr;
    QuillonCommon::Quests::IAchievementsService* achievementsService = nullptr;
    QuillonCommon::Quests::IDailyQuestService* dailyQuestService = nullptr;
    QuillonCommon::Quests::DailyQuestWindow* dailyQuestWindow = nullptr;
    QuillonCommon::Utils::EngineEventsBroadcaster* broadcaster = nullptr;
    bool questsStarted = false;
};

}  // namespace Core::Scenes
