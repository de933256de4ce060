/*
 * Keeps pointers to the injected objects, then drives the scene through Start and OnDestroy. Start
 * sets the quests going before it shows any window; from then on the quests and achievements
 * buttons reach the services through event subscriptions. The subscriptions and both services end
 * together in EndQuests, run by whichever comes first, the container's disposal or OnDestroy, with
 * questsStarted as the guard between them.
 */
#include "app/UiSceneController.h"

#include <exception>

#include "engine/core/Log.h"
#include "ui/screens/main/MainScreenWindowController.h"
#include "ui/windows/appupdate/AppUpdateWindowController.h"

namespace Core::Scenes {

void UiSceneController::Construct(
    ShowWindowCommandFactory& showWindowCommandFactory,
    AppVersionComparer::AppVersionComparerService& versionComparerService,
    ShowModalWindowCommandProvider& showModalWindowCommandProvider,
    UI::MainScreen::MainScreenWindowView& mainScreen,
    QuillonCommon::Quests::IAchievementsService& achievementsService,
    QuillonCommon::Quests::IDailyQuestService& dailyQuestService,
    QuillonCommon::Quests::DailyQuestWindow& dailyQuestWindow,
    QuillonCommon::Utils::EngineEventsBroadcaster& broadcaster) {
    // Plain pointers, nothing owned. This one also stands for the whole set: Start tests it alone
    // to learn whether Construct ran.
    this->showWindowCommandFactory = &showWindowCommandFactory;
    this->versionComparerService = &versionComparerService;
    this->showModalWindowCommandProvider = &showModalWindowCommandProvider;
    this->mainScreen = &mainScreen;
    this->achievementsService = &achievementsService;
    this->dailyQuestService = &dailyQuestService;
    this->dailyQuestWindow = &dailyQuestWindow;
    this->broadcaster = &broadcaster;
}

void UiSceneController::Start() {
    // Not injected: the scene was built without its container.
    if (!showWindowCommandFactory) return;
    // Comes before the main screen opens, so its quests button already has a handler when the
    // player can press it.
    StartQuests();
    showWindowCommandFactory->Create()->Execute<UI::MainScreen::MainScreenWindowController>();
    // A version that cannot be read keeps the game playable rather than locked behind the window.
    if (versionComparerService->ShouldOpenUpdateWindow())
        showModalWindowCommandProvider->Create()
            ->Execute<UI::Windows::AppUpdateWindow::AppUpdateWindowController>();
}

void UiSceneController::OnDestroy() {
    EndQuests();
}

void UiSceneController::StartQuests() {
    achievementsService->Initialize();
    dailyQuestService->Initialize();
    // Set only once both services have initialised; until then EndQuests has nothing to undo and
    // returns at once.
    questsStarted = true;
    // The container goes before the scene's objects do; the services end with it.
    broadcaster->OnDispose.Subscribe(this, &UiSceneController::EndQuests);
    mainScreen->OnQuestsClickedEvent.Subscribe(this, &UiSceneController::OpenDailyQuests);
    dailyQuestWindow->AchievementsRequested.Subscribe(this, &UiSceneController::OpenAchievements);
}

void UiSceneController::EndQuests() {
    if (!questsStarted) return;
    // Cleared first, so a later call stops at the check above. After the container's disposal,
    // OnDestroy would otherwise dispose both services again, when they have already ended.
    questsStarted = false;
    broadcaster->OnDispose.Unsubscribe(this, &UiSceneController::EndQuests);
    // The buttons are let go before the services are disposed, so no click can reach a service
    // that has ended.
    mainScreen->OnQuestsClickedEvent.Unsubscribe(this, &UiSceneController::OpenDailyQuests);
    dailyQuestWindow->AchievementsRequested.Unsubscribe(this, &UiSceneController::OpenAchievements);
    achievementsService->Dispose();
    dailyQuestService->Dispose();
}

void UiSceneController::OpenDailyQuests() {
    // A saved task the content no longer has keeps the window shut, not the game.
    try {
        dailyQuestService->ShowWindow();
    } catch (const std::exception& e) {
        engine::Log::Error("The daily quests cannot be shown: {}", e.what());
    }
}

void UiSceneController::OpenAchievements() {
    achievementsService->ShowWindow();
}

}  // namespace Core::Scenes
