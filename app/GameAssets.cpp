/*
 * Prepares the engine's asset library for the game and checks content before it is played.
 * Constructing GameAssets sets the root folder and registers the component types, which has to
 * come before any scene or template is read. CanPlay and IsStage then really load what they ask
 * about, and turn a ContentError into false plus a message, so a caller can report bad content
 * before building anything from it.
 */
#include "app/GameAssets.h"

#include <typeindex>

#include "app/AtlasImage.h"
#include "app/GameScene.h"
#include "app/GameSettingsInstaller.h"
#include "app/MonoEventsBroadcaster.h"
#include "app/SplashScreen.h"
#include "app/SpriteAtlasesContainer.h"
#include "app/StartScenes.h"
#include "app/UiScene.h"
#include "common/quests/config/QuestSettingsInstaller.h"
#include "common/shop/ShopGoodsSettings.h"
#include "common/ui/CommonUiComponents.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/levels/LevelController.h"
#include "gameplay/stage/Stage.h"
#include "gameplay/throwing/BallSkins.h"
#include "gameplay/throwing/GameSettings.h"
#include "gameplay/throwing/InputController.h"
#include "ui/UiComponents.h"

namespace app {

// The path is fixed when the program is built and serves only when the constructor is given an
// empty root.
std::filesystem::path GameAssets::DefaultRoot() {
    return CUPTOSS_ASSETS_DIR;
}

void GameAssets::RegisterComponents(engine::ComponentRegistry& registry) {
    engine::physics::RegisterComponents(registry);
    engine::render::RegisterComponents(registry);
    engine::ui::RegisterComponents(registry);
    Gameplay::RegisterComponents(registry);
    QuillonCommon::UI::RegisterComponents(registry);
    UI::RegisterComponents(registry);
    registry.Register<SplashScreen>("SplashScreen");
    registry.Register<Core::Atlases::AtlasImage>("AtlasImage");
    registry.Register<Core::MonoEventsBroadcaster>("MonoEventsBroadcaster");
}

namespace {

// Called from the constructor's initialiser list, so the library already has its root and
// component types when resources_ is built on it.
engine::AssetLibrary& SetUp(engine::Engine& engine, const std::filesystem::path& root) {
    auto& library = engine.Get<engine::AssetLibrary>();
    library.SetRoot(root.empty() ? GameAssets::DefaultRoot() : root);
    GameAssets::RegisterComponents(library.Components());
    return library;
}

}  // namespace

// Members are initialised in the order of their declaration, so library_ must stay declared before
// resources_, which takes it as an argument.
GameAssets::GameAssets(engine::Engine& engine, const std::filesystem::path& root)
    : library_(SetUp(engine, root)), resources_(library_) {
    resources_.Register<Gameplay::GameSettings>();
    resources_.Register<Core::Atlases::SpriteAtlasesContainer>();
}

// Stops at the first problem and puts its text in error, which is left untouched on success.
// Exceptions other than ContentError pass through to the caller. Without playsLevels, neither the
// LevelController nor the quest settings are required, so a run that plays no levels can do
// without them.
bool GameAssets::CanPlay(bool playsLevels, std::string& error) const {
    try {
        const auto scene = ReadSceneFile(GameScene::kName);
        const std::string sceneFile = "Scenes/" + std::string(GameScene::kName) + ".json";
        // The scene's container takes these from it when the scene is built.
        if (!scene->AnyObjectHas<Gameplay::InputController>())
            throw engine::ContentError(sceneFile, "", "", "",
                                       "no object has the InputController the launchers aim with");
        if (playsLevels && !scene->AnyObjectHas<Gameplay::LevelController>())
            throw engine::ContentError(sceneFile, "", "", "",
                                       "no object has the LevelController that plays the levels");
        // The loaded object is dropped: a file that is missing or cannot be read should show up
        // here and not in the middle of the start.
        library_.Load<Gameplay::GameSettings>(GameSettingsInstaller::kGameSettingsPath);
        if (playsLevels)
            library_.Load<QuillonCommon::Quests::QuestSettingsInstaller>(
                UiScene::kQuestSettingsPath);
        // Every good the shop sells is a skin the ball can wear.
        const auto skins = library_.Load<Gameplay::BallSkins>(Gameplay::BallSkins::kResourcePath);
        const auto goods = library_.Load<QuillonCommon::Shop::ShopGoodsSettings>(
            QuillonCommon::Shop::ShopGoodsSettings::kResourcePath);
        // One good without a skin is enough to fail. The error is filed under the skins' file,
        // where the entry is lacking, and its text names the good and the shop's file, so both
        // sides of the mismatch can be found.
        for (const auto& good : goods->goods)
            if (!skins->Find(good._inventoryId))
                throw engine::ContentError(
                    std::string(Gameplay::BallSkins::kResourcePath) + ".json", "", "", "skins",
                    "no skin for the good '" + good._inventoryId + "' of " +
                        QuillonCommon::Shop::ShopGoodsSettings::kResourcePath + ".json");
        // What the scenes before and beside the play scene are made of.
        ReadSceneFile(StartScenes::kSplashName);
        ReadSceneFile(UiScene::kName);
        library_.Load<Core::Atlases::SpriteAtlasesContainer>(
            Core::Atlases::SpriteAtlasesContainer::kResourcePath);
        const auto relay =
            library_.Load<engine::Template>(Core::MonoEventsBroadcaster::kResourcePath);
        // The broadcaster may sit on any object of the template, unlike the Stage in IsStage,
        // which must be on the root.
        if (!relay->Tree().AnyObjectHas<Core::MonoEventsBroadcaster>())
            throw engine::ContentError(
                std::string(Core::MonoEventsBroadcaster::kResourcePath) + ".json", "", "", "",
                "no object has the MonoEventsBroadcaster");
        return true;
    } catch (const engine::ContentError& e) {
        error = e.what();
    }
    return false;
}

// Asks for the file first, so a missing scene is reported as a ContentError with its path under
// Scenes, the kind of error CanPlay catches. The result is never just an empty tree for a missing
// file.
std::shared_ptr<const engine::ObjectTree> GameAssets::ReadSceneFile(std::string_view name) const {
    if (!library_.HasSceneFile(name))
        throw engine::ContentError("Scenes/" + std::string(name) + ".json", "", "", "",
                                   "no such file");
    return library_.ReadScene(name);
}

// False covers two cases that only error tells apart: the template could not be loaded, or it
// loaded but is not a stage.
bool GameAssets::IsStage(std::string_view path, std::string& error) const {
    try {
        const auto stage = library_.Load<engine::Template>(path);
        const engine::ObjectTree& tree = stage->Tree();
        // Looks only at the components of the first root, so a Stage on a child object does not
        // count. The types are compared for equality, so a class derived from Stage would not
        // match either.
        for (const auto& c : tree.Nodes().at(tree.Roots().front()).components)
            if (c.type.Type() == std::type_index(typeid(Gameplay::Stage))) return true;
        error = std::string(path) + ".json has no Stage component on its root object";
    } catch (const engine::ContentError& e) {
        error = e.what();
    }
    return false;
}

}  // namespace app
