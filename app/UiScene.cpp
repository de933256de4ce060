#include "app/UiScene.h"

#include "app/GameScene.h"
#include "app/SingleStageRunner.h"
#include "app/UiSceneController.h"
#include "app/UiSceneInstaller.h"
#include "common/quests/config/QuestSettingsInstaller.h"
#include "common/quests/notifications/QuestNotificationView.h"
#include "common/quests/services/QuestModuleInstaller.h"
#include "common/quests/windows/AchievementsWindow.h"
#include "common/quests/windows/DailyQuestWindow.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/di/SceneContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/effects/DragHint.h"
#include "gameplay/throwing/InputController.h"
#include "ui/screens/base/LevelStepWindowLayout.h"
#include "ui/screens/game/CoinsUiSpawner.h"
#include "ui/screens/game/GameHud.h"
#include "ui/screens/game/GameScreenWindowView.h"
#include "ui/screens/main/MainScreenLayout.h"
#include "ui/screens/restart/RestartWindowView.h"
#include "ui/screens/victory/VictoryWindowView.h"
#include "ui/style/UiStyle.h"
#include "ui/windows/appupdate/AppUpdateWindowView.h"
#include "ui/windows/noads/NoAdsWindowView.h"

namespace app {
namespace {

// The windows' canvas, drawn under the HUD's, so the counters stay in view
// over every window.
void BuildWindows(engine::Scene& scene, bool offerButtons) {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, UiScene::kWindowsObject);
    canvas.sortOrder = 5;
    const UI::Style::UiStyle style;
    auto* input = scene.manager().FindObjectOfType<Gameplay::InputController>(true);
    // The main screen's own drag hint takes over from the play scene's.
    if (auto* hint = scene.manager().FindObjectOfType<Gameplay::DragHint>(true))
        hint->gameObject().SetActive(false);
    UI::MainScreen::MainScreenLayout::Build(canvas.rectTransform(), style, input);
    UI::GameScreen::GameScreenWindowView::Create(canvas.rectTransform(), style);

    // The victory coins fly to the HUD's coin counter, the target of the HUD's own flight.
    auto* hudFlight = scene.manager().FindObjectOfType<UI::CoinsUiSpawner>(true);
    auto& victory = Windows::VictoryWindow::VictoryWindowView::Create(
        canvas.rectTransform(), style, hudFlight ? hudFlight->_targetRect.Get() : nullptr);
    // A bot moves on by itself; the window still opens and closes with the flow.
    victory.claimButton->gameObject().SetActive(offerButtons);
    auto& restart =
        Windows::RestartWindow::RestartWindowView::Create(canvas.rectTransform(), style);
    for (const auto& restartButton : restart.restartButtons)
        if (engine::ui::Button* b = restartButton.Get()) b->gameObject().SetActive(offerButtons);
    if (engine::ui::Button* b = restart.continueButton.Get())
        b->gameObject().SetActive(offerButtons);
    if (auto* timer = restart.timerCircle.Get())
        if (auto* b = timer->gameObject().GetComponent<engine::ui::Button>())
            b->interactable = offerButtons;
    scene.CreateObject("UiSceneController").AddComponent<Core::Scenes::UiSceneController>();
}

}  // namespace

void UiScene::AddServiceWindows(engine::Scene& scene) {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, kServiceWindowsCanvas);
    // Over the HUD and the screens: the update window is modal over all of them.
    canvas.sortOrder = kServiceWindowsSortOrder;
    const UI::Style::UiStyle style;
    UI::Windows::AppUpdateWindow::AppUpdateWindowView::Create(canvas.rectTransform(), style);
    UI::Windows::NoAdsWindow::NoAdsWindowView::Create(canvas.rectTransform(), style);
}

void UiScene::AddQuestWindows(engine::Scene& scene) {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, kQuestWindowsCanvas);
    canvas.sortOrder = kQuestWindowsSortOrder;
    const UI::Style::UiStyle style;
    QuillonCommon::Quests::DailyQuestWindow::Build(canvas.rectTransform(), style);
    // Drawn over the daily window that opens it.
    QuillonCommon::Quests::AchievementsWindow::Build(canvas.rectTransform(), style);
    QuillonCommon::Quests::QuestNotificationView::Build(canvas.rectTransform(), style);
}

void UiScene::Register(engine::Engine& engine, Options options) {
    engine.scenes().Register(kName, [&engine, options](engine::Scene& scene) {
        // First, so its container is built and injects the scene before the rest wakes.
        auto& context = scene.CreateObject("SceneContext").AddComponent<engine::di::SceneContext>();
        context.SetParentSceneName(GameScene::kName);
        context.AddInstaller<Installers::UiSceneInstaller>(options.levels);
        if (options.levels) {
            context.AddInstaller<QuillonCommon::Quests::QuestSettingsInstaller>(
                *engine.Get<engine::AssetLibrary>()
                     .Load<QuillonCommon::Quests::QuestSettingsInstaller>(kQuestSettingsPath));
            context.AddInstaller<QuillonCommon::Quests::QuestModuleInstaller>();
        }
        engine.Get<engine::AssetLibrary>().BuildScene(kName, scene);
        if (engine::GameObject* hud = scene.FindObject(kHudObject))
            if (auto* root = hud->GetComponent<engine::ui::RectTransform>())
                UI::Hud::GameHud::Build(*root, UI::Style::UiStyle());
        AddServiceWindows(scene);
        if (options.levels) {
            BuildWindows(scene, options.offerButtons);
            AddQuestWindows(scene);
            return;
        }
        engine::ui::Label* label = nullptr;
        if (engine::GameObject* hud = scene.FindObject(kHudObject))
            if (engine::Transform* t = hud->transform().Find("StageName"))
                label = t->gameObject().GetComponent<engine::ui::Label>();
        if (auto* runner = engine.scenes().FindObjectOfType<SingleStageRunner>(true))
            runner->ShowNameOn(label);
    });
}

}  // namespace app
