#include "app/UiScene.h"

#include "app/GameScene.h"
#include "app/HudInstaller.h"
#include "app/LevelOverlay.h"
#include "app/SingleStageRunner.h"
#include "app/UiSceneInstaller.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Engine.h"
#include "engine/di/SceneContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/game/GameHud.h"
#include "ui/style/UiStyle.h"

namespace app {

void UiScene::Register(engine::Engine& engine, Options options) {
    engine.scenes().Register(kName, [&engine, options](engine::Scene& scene) {
        // First, so its container is built and injects the scene before the rest wakes.
        auto& context = scene.CreateObject("SceneContext").AddComponent<engine::di::SceneContext>();
        context.SetParentSceneName(GameScene::kName);
        context.AddInstaller<Installers::UiSceneInstaller>();
        context.AddInstaller<Installers::HudInstaller>();
        engine.Get<engine::AssetLibrary>().BuildScene(kName, scene);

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
            if (auto* root = hud->GetComponent<engine::ui::RectTransform>())
                UI::Hud::GameHud::Build(*root, UI::Style::UiStyle());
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
