#include "app/UiScene.h"

#include "app/GameScene.h"
#include "app/RateUsGameInstaller.h"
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
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/effects/DragHint.h"
#include "gameplay/throwing/BallSkins.h"
#include "gameplay/throwing/InputController.h"
#include "ui/screens/game/CoinsUiSpawner.h"
#include "ui/screens/game/GameHud.h"
#include "ui/screens/game/GameScreenWindowView.h"
#include "ui/screens/main/MainScreenLayout.h"
#include "ui/screens/restart/RestartWindowView.h"
#include "ui/screens/victory/VictoryWindowView.h"
#include "ui/style/UiStyle.h"
#include "ui/windows/appupdate/AppUpdateWindowView.h"
#include "ui/windows/noads/NoAdsWindowView.h"
#include "ui/windows/rateus/RateUsPopupHost.h"
#include "ui/windows/shop/ShopWindowView.h"
#include "ui/windows/shop/SkinLooks.h"

namespace app {
namespace {

// The windows' canvas, drawn under the HUD's, so the counters stay in view
// over every window.
// The shop window and the rate-us popup on the service windows' canvas, over the HUD:
// the shop shows its own coin balance.
void BuildShop(engine::Scene& scene, engine::ui::RectTransform& mainScreen,
               engine::AssetPtr<Gameplay::BallSkins> skins) {
    engine::GameObject* canvas = scene.FindObject(UiScene::kServiceWindowsCanvas);
    if (!canvas) return;
    auto& parent = *canvas->GetComponent<engine::ui::RectTransform>();
    const UI::Style::UiStyle style;
    auto& shop = UI::Windows::Shop::ShopWindowView::Create(
        parent, style, UI::Windows::Shop::SkinLooks(std::move(skins)));
    shop.openButton = UI::Windows::Shop::ShopWindowView::CreateOpenButton(mainScreen, style);
    engine::ui::RectTransform& host = engine::ui::CreateUiObject(parent, "RateUsHost");
    host.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    host.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    host.gameObject().AddComponent<UI::Windows::RateUsPopup::RateUsPopupHost>();
}

void BuildWindows(engine::Scene& scene, engine::AssetPtr<Gameplay::BallSkins> skins) {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, UiScene::kWindowsObject);
    canvas.sortOrder = 5;
    const UI::Style::UiStyle style;
    auto* input = scene.manager().FindObjectOfType<Gameplay::InputController>(true);
    // The main screen's own drag hint takes over from the play scene's.
    if (auto* hint = scene.manager().FindObjectOfType<Gameplay::DragHint>(true))
        hint->gameObject().SetActive(false);
    auto& mainScreen =
        UI::MainScreen::MainScreenLayout::Build(canvas.rectTransform(), style, input);
    UI::GameScreen::GameScreenWindowView::Create(canvas.rectTransform(), style);
    if (skins)
        BuildShop(scene, *mainScreen.gameObject().GetComponent<engine::ui::RectTransform>(),
                  std::move(skins));

    // The victory coins fly to the HUD's coin counter, the target of the HUD's own flight.
    auto* hudFlight = scene.manager().FindObjectOfType<UI::CoinsUiSpawner>(true);
    Windows::VictoryWindow::VictoryWindowView::Create(
        canvas.rectTransform(), style, hudFlight ? hudFlight->_targetRect.Get() : nullptr);
    Windows::RestartWindow::RestartWindowView::Create(canvas.rectTransform(), style);
    scene.CreateObject("UiSceneController").AddComponent<Core::Scenes::UiSceneController>();

    // Over the windows and the HUD, under the service windows; the banner
    // covers the top bar only while it shows.
    engine::ui::Canvas& quests = engine::ui::CreateCanvas(scene, UiScene::kQuestNotificationCanvas);
    quests.sortOrder = UiScene::kQuestNotificationSortOrder;
    auto& banner =
        QuillonCommon::Quests::QuestNotificationView::Build(quests.rectTransform(), style);
    // An announcement never takes the taps meant for the buttons under it.
    banner.gameObject().AddComponent<engine::ui::CanvasGroup>().blocksRaycasts = false;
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
    // Their titles and captions drawn now, while the splash is up, not in the frame a window opens.
    engine::Engine::Current().Get<engine::ui::UiSystem>().PrepareText(canvas.gameObject());
}

void UiScene::Register(engine::Engine& engine, Options options) {
    engine.scenes().Register(kName, [&engine, options](engine::Scene& scene) {
        // First, so its container is built and injects the scene before the rest wakes.
        auto& context = scene.CreateObject("SceneContext").AddComponent<engine::di::SceneContext>();
        context.SetParentSceneName(GameScene::kName);
        const bool shop = options.levels && options.shop;
        auto& library = engine.Get<engine::AssetLibrary>();
        context.AddInstaller<Installers::UiSceneInstaller>(options.levels, shop);
        if (options.levels) {
            context.AddInstaller<QuillonCommon::Quests::QuestSettingsInstaller>(
                *library.Load<QuillonCommon::Quests::QuestSettingsInstaller>(kQuestSettingsPath));
            context.AddInstaller<QuillonCommon::Quests::QuestModuleInstaller>();
        }
        if (shop)
            context.AddInstaller<Installers::RateUsGameInstaller>(
                library.Load<QuillonCommon::RateUs::RateUsConfig>(
                    QuillonCommon::RateUs::RateUsConfig::kResourcePath));
        library.BuildScene(kName, scene);
        if (engine::GameObject* hud = scene.FindObject(kHudObject))
            if (auto* root = hud->GetComponent<engine::ui::RectTransform>())
                UI::Hud::GameHud::Build(*root, UI::Style::UiStyle());
        AddServiceWindows(scene);
        if (options.levels) {
            BuildWindows(
                scene, shop ? library.Load<Gameplay::BallSkins>(Gameplay::BallSkins::kResourcePath)
                            : nullptr);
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
