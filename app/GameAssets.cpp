#include "app/GameAssets.h"

#include <typeindex>

#include "app/GameScene.h"
#include "app/GameSceneInstaller.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/stage/Stage.h"
#include "gameplay/throwing/GameSettings.h"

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

bool GameAssets::CanPlay(std::string& error) const {
    if (!library_.HasSceneFile(GameScene::kName)) {
        error = "Scenes/" + std::string(GameScene::kName) + ".json: no such file";
        return false;
    }
    try {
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
