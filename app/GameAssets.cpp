#include "app/GameAssets.h"

#include <typeindex>

#include "app/GameScene.h"
#include "app/GameSceneInstaller.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/levels/LevelController.h"
#include "gameplay/stage/Stage.h"
#include "gameplay/throwing/GameSettings.h"
#include "gameplay/throwing/InputController.h"

namespace app {

std::filesystem::path GameAssets::DefaultRoot() {
    return CUPTOSS_ASSETS_DIR;
}

void GameAssets::RegisterComponents(engine::ComponentRegistry& registry) {
    engine::physics::RegisterComponents(registry);
    engine::render::RegisterComponents(registry);
    engine::ui::RegisterComponents(registry);
    Gameplay::RegisterComponents(registry);
}

namespace {

engine::AssetLibrary& SetUp(engine::Engine& engine, const std::filesystem::path& root) {
    auto& library = engine.Get<engine::AssetLibrary>();
    library.SetRoot(root.empty() ? GameAssets::DefaultRoot() : root);
    GameAssets::RegisterComponents(library.Components());
    return library;
}

}  // namespace

GameAssets::GameAssets(engine::Engine& engine, const std::filesystem::path& root)
    : library_(SetUp(engine, root)), resources_(library_) {
    resources_.Register<Gameplay::GameSettings>();
}

bool GameAssets::CanPlay(bool playsLevels, std::string& error) const {
    const std::string sceneFile = "Scenes/" + std::string(GameScene::kName) + ".json";
    if (!library_.HasSceneFile(GameScene::kName)) {
        error = sceneFile + ": no such file";
        return false;
    }
    try {
        const auto scene = library_.ReadScene(GameScene::kName);
        // The scene's container takes these from it when the scene is built.
        if (!scene->AnyObjectHas<Gameplay::InputController>())
            throw engine::ContentError(sceneFile, "", "", "",
                                       "no object has the InputController the launchers aim with");
        if (playsLevels && !scene->AnyObjectHas<Gameplay::LevelController>())
            throw engine::ContentError(sceneFile, "", "", "",
                                       "no object has the LevelController that plays the levels");
        library_.Load<Gameplay::GameSettings>(Installers::GameSceneInstaller::kGameSettingsPath);
        return true;
    } catch (const engine::ContentError& e) {
        error = e.what();
    }
    return false;
}

bool GameAssets::IsStage(std::string_view path, std::string& error) const {
    try {
        const auto stage = library_.Load<engine::Template>(path);
        const engine::ObjectTree& tree = stage->Tree();
        for (const auto& c : tree.Nodes().at(tree.Roots().front()).components)
            if (c.type.Type() == std::type_index(typeid(Gameplay::Stage))) return true;
        error = std::string(path) + ".json has no Stage component on its root object";
    } catch (const engine::ContentError& e) {
        error = e.what();
    }
    return false;
}

}  // namespace app
