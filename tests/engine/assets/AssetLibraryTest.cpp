/*
 * Checks how assets are loaded, shared and released, and how scenes are built from data files. The
 * first tests use a library of their own and follow an asset from its first load through the cache
 * to its release. The scene tests go through the engine's library instead, since the scene manager
 * reads its files there. Those tests request a scene, let one engine step carry out the load, and
 * then inspect the objects and the record of woken components.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/engine/assets/AssetTestTypes.h"

using namespace engine;
using namespace assets_test;

namespace {

TEST(AssetLibraryTest, CachesByPathUntilNothingHoldsTheAsset) {
    AssetLibrary assets(DataRoot());
    // The component types have to be known before a template that names them is loaded.
    RegisterTestComponents(assets.Components());
    auto launcher = assets.Load<Template>("Templates/Launcher");
    EXPECT_EQ(assets.Load<Template>("Templates/Launcher"), launcher);
    EXPECT_TRUE(assets.IsLoaded("Templates/Ball"));  // held by the launcher's field
    EXPECT_TRUE(assets.IsLoaded("Settings/Tuning"));

    auto ball = assets.Load<Template>("Templates/Ball");
    // Nothing can go yet: the launcher is held here and itself holds the ball and the settings.
    EXPECT_EQ(assets.UnloadUnused(), 0u);
    launcher.reset();
    // The launcher goes, and with it the settings only it held; the ball is still held here.
    EXPECT_EQ(assets.UnloadUnused(), 2u);
    EXPECT_FALSE(assets.IsLoaded("Templates/Launcher"));
    EXPECT_FALSE(assets.IsLoaded("Settings/Tuning"));
    EXPECT_TRUE(assets.IsLoaded("Templates/Ball"));
    ball.reset();
    EXPECT_EQ(assets.UnloadUnused(), 1u);
    EXPECT_FALSE(assets.IsLoaded("Templates/Ball"));
}

TEST(AssetLibraryTest, AReleasedAssetIsReadAgainFromItsFile) {
    TempAssets temp;
    temp.Write("Tuning", R"({"reloadTime": 1})");
    AssetLibrary assets(temp.Root());
    auto first = assets.Load<Tuning>("Tuning");
    temp.Write("Tuning", R"({"reloadTime": 2})");
    // The file already says 2, but the first asset is still held, so the cached object with 1 is
    // returned.
    EXPECT_FLOAT_EQ(assets.Load<Tuning>("Tuning")->reloadTime, 1.0f);
    first.reset();
    // Clears the unheld asset from the cache, so the next load goes to the file.
    assets.UnloadUnused();
    EXPECT_FLOAT_EQ(assets.Load<Tuning>("Tuning")->reloadTime, 2.0f);
}

TEST(AssetLibraryTest, OnePathIsOneKindOfAsset) {
    AssetLibrary assets(DataRoot());
    // Kept in a variable so that the path stays cached as Tuning while the other types ask for it.
    auto tuning = assets.Load<Tuning>("Settings/Tuning");
    EXPECT_THROW(assets.Load<Template>("Settings/Tuning"), ContentError);
    EXPECT_THROW(assets.Load<Range>("Settings/Tuning"), ContentError);
}

TEST(AssetLibraryTest, RegisteringANameOrAFieldTwiceIsAProgrammingError) {
    ComponentRegistry registry;
    registry.Register<Cup>("Cup");
    // The name decides, not the type: a different component under a taken name is refused, and the
    // first registration stays.
    EXPECT_THROW(registry.Register<Probe>("Cup"), std::logic_error);
    EXPECT_NE(registry.Find("Cup"), nullptr);
    EXPECT_EQ(registry.Find("Probe"), nullptr);

    FieldSet<Range> fields;
    fields.Add("min", &Range::min);
    EXPECT_THROW(fields.Add("min", &Range::max), std::logic_error);
}

class SceneFileTest : public ::testing::Test {
protected:
    SceneFileTest() {
        // The record of woken components is shared between tests, so each starts by emptying it.
        Awakened().clear();
        assets.SetRoot(DataRoot());
        RegisterTestComponents(assets.Components());
    }
    Engine engine;
    AssetLibrary& assets = engine.Get<AssetLibrary>();
};

TEST_F(SceneFileTest, LoadSceneBuildsADataSceneWithItsReferences) {
    ASSERT_TRUE(engine.scenes().HasScene("Arena"));
    EXPECT_FALSE(engine.scenes().HasScene("Missing"));
    engine.scenes().LoadScene("Arena");
    // LoadScene only requests the scene; the step performs the load.
    engine.Step(0.0f);

    Scene* arena = engine.scenes().GetSceneByName("Arena");
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(&engine.scenes().ActiveScene(), arena);
    ASSERT_EQ(arena->RootObjects().size(), 3u);
    EXPECT_EQ(arena->RootObjects()[1]->Name(), "Table");
    auto* launcher = arena->FindObject("Thrower")->GetComponent<Launcher>();
    ASSERT_NE(launcher, nullptr);
    // References in the file resolve to the objects, transforms and components of this same scene.
    EXPECT_EQ(launcher->aimPoint.Get(), &arena->FindObject("Spot")->transform());
    EXPECT_EQ(launcher->firstCup.Get(), arena->FindObject("Table")->GetComponent<Cup>());
    EXPECT_EQ(launcher->self.Get(), arena->FindObject("Thrower"));
    // Woken in file order once all exist; this launcher has no cups, so it is not "whole".
    EXPECT_EQ(Awakened(),
              (std::vector<std::string>{"Probe:Floor", "Cup:Table", "Launcher:partial"}));
}

TEST_F(SceneFileTest, ABrokenSceneFileLoadsNothingAndKeepsTheCurrentScene) {
    TempAssets temp;
    // Object A is valid and only B names an unknown type. That no component woke shows that the
    // whole file must succeed before anything starts.
    temp.Write("Scenes/Broken", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]},
                                               {"name": "B", "components": [{"type": "Nope"}]}]})");
    temp.Write("Scenes/Fine", R"({"objects": [{"name": "Here"}]})");
    assets.SetRoot(temp.Root());
    engine.scenes().LoadScene("Fine");
    engine.Step(0.0f);

    engine.scenes().LoadScene("Broken");
    // The error surfaces from the step, not from the LoadScene call above.
    EXPECT_THROW(engine.Step(0.0f), ContentError);
    EXPECT_EQ(engine.scenes().GetSceneByName("Broken"), nullptr);
    ASSERT_NE(engine.scenes().GetSceneByName("Fine"), nullptr);
    EXPECT_NE(engine.scenes().GetSceneByName("Fine")->FindObject("Here"), nullptr);
    EXPECT_TRUE(Awakened().empty());
    engine.Step(0.0f);  // the failed load is not retried
}

}  // namespace
