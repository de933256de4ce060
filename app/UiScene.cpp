#include "app/UiScene.h"

#include "app/GameScene.h"
#include "app/LevelOverlay.h"
#include "app/SingleStageRunner.h"
#include "app/UiSceneInstaller.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/di/SceneContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "ui/style/UiStyle.h"
#include "ui/windows/appupdate/AppUpdateWindowView.h"
#include "ui/windows/noads/NoAdsWindowView.h"

namespace app {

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
        context.AddInstaller<Installers::UiSceneInstaller>();
        engine.Get<engine::AssetLibrary>().BuildScene(kName, scene);
        AddServiceWindows(scene);

        engine::ui::Label* label = nullptr;
        engine::ui::Button* nextLevel = nullptr;
        engine::ui::Button* restart = nullptr;
        if (engine::GameObject* hud = scene.FindObject(kHudObject)) {
            auto find = [hud]<class T>(const char* name, T*) -> T* {
                engine::Transform* t = hud->transform().Find(name);
                return t ? t->gameObject().GetComponent<T>() : nullptr;
            };
            label = find("StageName", label);
            nextLevel = find("NextLevelButton", nextLevel);
            restart = find("RestartButton", restart);
        }

        if (!options.levels) {
            if (auto* runner = engine.scenes().FindObjectOfType<SingleStageRunner>(true))
                runner->ShowNameOn(label);
            return;
        }
        auto& overlay = scene.CreateObject("LevelOverlay").AddComponent<LevelOverlay>();
        overlay.label = label;
        overlay.nextLevelButton = nextLevel;
        overlay.restartButton = restart;
        overlay.offerButtons = options.offerButtons;
    });
}

}  // namespace app
