/*
 * Checks how balls get the material of the player's skin, using real files written to a temporary
 * folder. The fixture loads a skins list and binds it in a container together with a current skin
 * the tests can change; balls then come from the bound factory, so the wiring is tested along with
 * the dressing. Tests set the skin id, make a ball or call DressAll, and compare the material its
 * renderer draws with the one in the loaded list. The last test feeds malformed lists to the
 * loader instead.
 */
#include "gameplay/throwing/BallWardrobe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/throwing/Ball.h"
#include "tests/support/TempFolder.h"

namespace Gameplay {
namespace {

using testing_support::TempFolder;
using testing_support::WriteText;

struct FixedSkin final : ICurrentSkin {
    std::string id;
    std::string CurrentSkinId() const override { return id; }
};

class BallWardrobeTest : public ::testing::Test {
protected:
    BallWardrobeTest() {
        std::filesystem::create_directories(folder / "Templates");
        std::filesystem::create_directories(folder / "Skins");
        WriteText(folder / "Templates/Ball.json", R"({"name": "Ball", "components": [
            {"type": "MeshRenderer", "fields": {"mesh": {"shape": "Sphere", "radius": 0.2},
                                                "material": {"color": "#FFFFFF"}}},
            {"type": "Ball"}]})");
        WriteText(folder / "Skins/BallSkins.json", R"({"skins": [
            {"id": "red_skin", "material": {"color": "#FF0000"}},
            {"id": "dots_skin", "material": {"color": "#00FF00", "texture": "Dots"}}]})");
        assets.SetRoot(folder.path());
        // The ball's template names its components as text, so both sets of types are registered
        // before NewBall loads it.
        engine::render::RegisterComponents(assets.Components());
        RegisterComponents(assets.Components());
        skins = assets.Load<BallSkins>(BallSkins::kResourcePath);
        // The container gets a copy of the list, yet the tests compare material addresses with the
        // loaded one. That works only while a copy shares its materials instead of cloning them.
        container.Bind<BallSkins>().FromInstance(std::make_shared<BallSkins>(*skins));
        // Tests change the id after this binding, so the wardrobe has to read the fixture's own
        // object.
        container.Bind<ICurrentSkin>().FromInstance(current);
        container.Bind<BallWardrobe>().AsSingle();
        BindFactories(container);
        container.Build();
    }

    // A ball made by the game's factory while the player wears `skin`.
    engine::render::MeshRenderer& NewBall(const std::string& skin) {
        // Set first, because the ball is expected to be dressed by the time Create returns.
        current.id = skin;
        Ball& ball = container.Resolve<Ball::Factory>().Create(
            assets.Load<engine::Template>("Templates/Ball"));
        return *ball.gameObject().GetComponent<engine::render::MeshRenderer>();
    }

    // The order matters: assets, scene and container are initialized from the engine declared
    // above them, and the folder, declared first, is removed last.
    TempFolder folder;
    engine::Engine engine;
    engine::AssetLibrary& assets = engine.Get<engine::AssetLibrary>();
    engine::Scene& scene = engine.scenes().CreateScene("Game");
    engine::di::Container container{nullptr, &scene};
    engine::AssetPtr<BallSkins> skins;
    FixedSkin current;
};

TEST_F(BallWardrobeTest, ANewBallWearsTheCurrentSkinsMaterial) {
    for (const char* id : {"red_skin", "dots_skin"}) {
        SCOPED_TRACE(id);
        engine::render::MeshRenderer& renderer = NewBall(id);
        ASSERT_NE(skins->Find(id), nullptr);
        EXPECT_EQ(renderer.DrawnMaterial(), skins->Find(id).get());
    }
}

TEST_F(BallWardrobeTest, AChangeOfSkinDressesTheBallsAlreadyMadeInactiveOnesToo) {
    engine::render::MeshRenderer& pooled = NewBall("red_skin");
    // Like a ball waiting in the pool; a search over active objects alone would miss it.
    pooled.gameObject().SetActive(false);
    current.id = "dots_skin";
    container.Resolve<BallWardrobe>().DressAll(engine.scenes());
    EXPECT_EQ(pooled.DrawnMaterial(), skins->Find("dots_skin").get());
}

TEST_F(BallWardrobeTest, AnUnknownSkinLeavesTheBallAsItsTemplateDrawsIt) {
    engine::render::MeshRenderer& renderer = NewBall("no_such_skin");
    ASSERT_NE(renderer.sharedMaterial(), nullptr);
    // The template's #FFFFFF at full alpha. Red or green from the list would differ in two
    // channels.
    EXPECT_EQ(renderer.DrawnMaterial()->color(), glm::vec4(1.0f));
}

TEST_F(BallWardrobeTest, ASkinsFileWithoutIdsOrMaterialsIsRejectedNamingTheField) {
    struct Case {
        const char* json;
        const char* problem;
    };
    int file = 0;
    for (const Case& c :
         {Case{R"({"skins": [{"id": "", "material": {}}]})", "needs an id"},
          Case{R"({"skins": [{"id": "a", "material": {}}, {"id": "a", "material": {}}]})",
               "used twice"},
          Case{R"({"skins": [{"id": "a"}]})", "needs a material"}}) {
        SCOPED_TRACE(c.json);
        // A path of its own for each case, Skins/Bad1 to Skins/Bad3, so that no case can be
        // answered by an asset loaded for another.
        const std::string path = "Skins/Bad" + std::to_string(++file);
        WriteText(folder / (path + ".json"), c.json);
        try {
            assets.Load<BallSkins>(path);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Gameplay
