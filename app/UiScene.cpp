#include "app/UiScene.h"

#include "app/GameScene.h"
#include "app/HudInstaller.h"
#include "app/RateUsGameInstaller.h"
#include "app/SingleStageRunner.h"
#include "app/UiSceneController.h"
#include "app/UiSceneInstaller.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/di/SceneContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/effects/DragHint.h"
#include "gameplay/throwing/BallSkins.h"
#include "gameplay/throwing/InputController.h"
#include "ui/screens/base/LevelStepWindowLayout.h"
#include "ui/screens/game/GameHud.h"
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

void BuildWindows(engine::Scene& scene, bool offerButtons,
                  engine::AssetPtr<Gameplay::BallSkins> skins) {
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, UiScene::kWindowsObject);
    canvas.sortOrder = 5;
    const UI::Style::UiStyle style;
    auto* input = scene.manager().FindObjectOfType<Gameplay::InputController>(true);
    // The main screen's own drag hint takes over from the play scene's.
    if (auto* hint = scene.manager().FindObjectOfType<Gameplay::DragHint>(true))
        hint->gameObject().SetActive(false);
    auto& mainScreen =
        UI::MainScreen::MainScreenLayout::Build(canvas.rectTransform(), style, input);
    if (skins)
        BuildShop(scene, *mainScreen.gameObject().GetComponent<engine::ui::RectTransform>(),
                  std::move(skins));

    engine::ui::Button* button = nullptr;
    auto& victory = UI::Screens::Base::LevelStepWindowLayout{.root = "VictoryWindow",
                                                             .title = "Level complete!",
                                                             .text = "Every stage cleared",
                                                             .button = "NextLevelButton",
                                                             .caption = "Next level"}
                        .Build<Windows::VictoryWindow::VictoryWindowView>(canvas.rectTransform(),
                                                                          style, button);
    victory.nextLevelButton = button;
    // A bot moves on by itself; the window still opens and closes with the flow.
    button->gameObject().SetActive(offerButtons);
    auto& restart =
        UI::Screens::Base::LevelStepWindowLayout{.root = "RestartWindow",
                                                 .title = "Missed!",
                                                 .text = "The ball hit an obstacle",
                                                 .button = "RestartButton",
                                                 .caption = "Try again",
                                                 .kind = UI::Style::ButtonKind::Secondary}
            .Build<Windows::RestartWindow::RestartWindowView>(canvas.rectTransform(), style,
                                                              button);
    restart.restartButton = button;
    button->gameObject().SetActive(offerButtons);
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

void UiScene::Register(engine::Engine& engine, Options options) {
    engine.scenes().Register(kName, [&engine, options](engine::Scene& scene) {
        // First, so its container is built and injects the scene before the rest wakes.
        auto& context = scene.CreateObject("SceneContext").AddComponent<engine::di::SceneContext>();
        context.SetParentSceneName(GameScene::kName);
        const bool shop = options.levels && options.shop;
        auto& library = engine.Get<engine::AssetLibrary>();
        context.AddInstaller<Installers::UiSceneInstaller>(options.levels, shop);
        context.AddInstaller<Installers::HudInstaller>();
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
            BuildWindows(scene, options.offerButtons,
                         shop
                             ? library.Load<Gameplay::BallSkins>(Gameplay::BallSkins::kResourcePath)
                             : nullptr);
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
