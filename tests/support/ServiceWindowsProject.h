#pragma once
// What the Ui scene's installer needs from the containers above it when no
// Game scene is loaded: a recording web-address opener, the store pages, the
// player's progress for the HUD's coin counter (whose view AddHud puts in the
// scene), over a preferences store that is never saved, and the wallet-backed
// resource widgets' provider, over a save folder of the installer's own and
// atlases without sprites.
#include <memory>

#include "app/ResourceWidgetDataProvider.h"
#include "app/SpriteAtlasesContainer.h"
#include "app/UiScene.h"
#include "app/UiSceneInstaller.h"
#include "common/profile/UserProfileInstaller.h"
#include "common/save/SaveSystemInstaller.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "gameplay/progress/PlayerProgressContainer.h"
#include "ui/screens/game/GameHud.h"
#include "ui/style/UiStyle.h"

#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/platform/UrlOpener.h"
#include "services/appversion/AppVersionComparerSettings.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

inline constexpr const char* kStoreUrl = "https://play.example.com/store/apps/details?id=game";

// The store pages alone, for a project whose platform installer binds the opener.
class StorePagesInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override {
        auto settings = std::make_shared<AppVersionComparer::AppVersionComparerSettings>();
        settings->IosStoreUrl = "https://apps.example.com/app/id1";
        settings->AndroidStoreUrl = kStoreUrl;
        container.Bind<AppVersionComparer::AppVersionComparerSettings>().FromInstance(settings);
    }
};

class ServiceWindowsProjectInstaller final : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& container) override {
        container.Bind<engine::UrlOpener>().FromInstance(
            std::make_shared<engine::UrlOpener>(engine::UrlOpener::Mode::Record));
        container.Install<StorePagesInstaller>();
        // A folder that never exists: the store starts empty and nothing here saves it.
        container.Bind<engine::Preferences>().FromInstance(
            std::make_shared<engine::Preferences>("/nonexistent/cuptoss-test-preferences"));
        container.Bind<Gameplay::PlayerProgressContainer>().AsSingle();
        container.Install<QuillonCommon::SaveSystem::SaveSystemInstaller>(saves_.path());
        container.Install<QuillonCommon::UserProfile::UserProfileInstaller>();
        container.Bind<Core::Atlases::SpriteAtlasesContainer>().FromInstance(
            std::make_shared<Core::Atlases::SpriteAtlasesContainer>());
        container.Bind<UI::Providers::ResourceWidgetDataProvider>().AsTransient();
    }

private:
    TempFolder saves_;
};

inline void AddHud(engine::Scene& scene) {
    UI::Hud::GameHud::Build(engine::ui::CreateCanvas(scene, "Hud").rectTransform(),
                            UI::Style::UiStyle());
}

// The Ui scene's own installer over this project: the service windows' and
// the HUD's views in `scene`, then both containers built.
inline void BuildUiSceneContainers(engine::di::Container& project, engine::di::Container& container,
                                   engine::Scene& scene) {
    project.Install<ServiceWindowsProjectInstaller>();
    project.Build();
    app::UiScene::AddServiceWindows(scene);
    AddHud(scene);
    container.Install<Installers::UiSceneInstaller>();
    container.Build();
}

}  // namespace testing_support
