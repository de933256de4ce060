/*
 * Tests how gameplay components are built from content and wired together, and two pieces of scene
 * behaviour next to that. The fixture writes small JSON files, points the asset library at them
 * and registers the component types, after which a container binds settings, input and factories
 * and creates a stage from its template. Separate tests check that scene setup fixes the gravity
 * used for arcs and the layers that ignore each other, and that a sphere cast reports hittable
 * objects in order. Static trajectory state is shared between tests, so it has to be reset.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ContainerResources.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/Layers.h"
#include "gameplay/stage/Stage.h"
#include "gameplay/throwing/Ball.h"
#include "gameplay/throwing/BallController.h"
#include "gameplay/throwing/GameSettings.h"
#include "gameplay/throwing/InputController.h"
#include "gameplay/trajectory/BallSphereCaster.h"
#include "gameplay/trajectory/Trajectory.h"
#include "tests/support/TempFolder.h"

namespace Gameplay {
namespace {

using testing_support::TempFolder;
using testing_support::WriteText;

// The members are declared folder first, then engine, and are destroyed in reverse, so the content
// folder outlives the engine and library that read from it.
class GameplayComponentsTest : public ::testing::Test {
protected:
    GameplayComponentsTest() {
        for (const char* dir : {"Templates", "Settings", "Stages"})
            std::filesystem::create_directories(folder / dir);
        WriteText(folder / "Templates/Ball.json",
                  R"({"name": "Ball", "layer": 6, "components": [{"type": "Ball"}]})");
        WriteText(folder / "Settings/GameSettings.json",
                  R"({"ballPrefab": "Templates/Ball", "BallReloadTime": 0.5})");
        // A complete file except for the ball template, so that a rejection can come just from
        // that missing field.
        WriteText(folder / "Settings/NoBall.json", R"({"BallReloadTime": 0.5})");
        // References are written as object names or paths such as Launcher/Spawn, and some point
        // to objects that appear later in the text. The stage refers to its launcher and cup
        // before either is described, so links can be resolved only once the objects exist.
        WriteText(folder / "Stages/Tiny.json", R"({
          "name": "Stage",
          "components": [{"type": "Stage", "fields": {
              "ballController": {"ref": "Launcher"}, "stageCups": [{"ref": "Cup"}]}}],
          "children": [
            {"name": "Launcher",
             "components": [
               {"type": "PointBounds", "fields": {"bounds": {"center": [10, 0, 0], "extents": [8, 1, 4]},
                                                  "spawnPoint": {"ref": "Launcher/Spawn"}, "minRadius": 2}},
               {"type": "BallController", "fields": {"debugAimPoint": {"ref": "Launcher/Marker"},
                                                     "layerMask": 1408, "aimBounds": {"ref": "Launcher"}}}],
             "children": [{"name": "Spawn", "transform": {"position": [0, 1, 0]}},
                          {"name": "Marker", "layer": 1, "transform": {"position": [0, 0.3, 0]}}]},
            {"name": "Cup", "layer": 8, "transform": {"position": [8, 0, 0]},
             "components": [{"type": "Cup", "fields": {"animationTime": 0.25, "displacementPosition": [0, 2, 0],
                                                       "hitCupTrigger": {"ref": "Cup/Trigger"}, "rootObject": {"ref": "Cup"}}},
                            {"type": "CupHittable", "fields": {"targetAimPoint": {"ref": "Cup/Aim"}}}],
             "children": [{"name": "Aim", "transform": {"position": [0, 0.9, 0]}},
                          {"name": "Trigger", "layer": 9,
                           "components": [{"type": "HitCupTrigger", "fields": {"effectedLayer": 64}}]}]}]
        })");
        assets.SetRoot(folder.path());
        // Must come before anything is loaded, because the templates name their component types by
        // string.
        RegisterComponents(assets.Components());
    }

    TempFolder folder;
    engine::Engine engine;
    engine::AssetLibrary& assets = engine.Get<engine::AssetLibrary>();
    engine::Scene& scene = engine.scenes().CreateScene("Game");
};

TEST_F(GameplayComponentsTest, EveryComponentIsRegisteredUnderItsClassName) {
    // These strings are what content files use as a component's type. Renaming one in the
    // registration would break the templates that mention it, so a new spelling needs both sides
    // changed.
    for (const char* name : {"PointBounds",
                             "CupHittable",
                             "TableHittable",
                             "Obstacle",
                             "InputController",
                             "BallController",
                             "Ball",
                             "BallExplosion",
                             "ExplodePart",
                             "Stage",
                             "Cup",
                             "HitCupTrigger",
                             "CollisionTrigger",
                             "PerlinCameraShake",
                             "CameraShakeWrapper",
                             "LightSettings",
                             "PotDestroyEffect",
                             "CupHitPopup",
                             "MoveableBehaviour",
                             "Platform",
                             "AbstractAction"})
        EXPECT_NE(assets.Components().Find(name), nullptr) << name;
}

TEST_F(GameplayComponentsTest, AStageTemplateIsMadeWiredAndLoadedThroughTheFactories) {
    engine::ContainerResources resources(assets);
    // The settings type is registered with the resources first, then bound by its path. Factories
    // are bound before the container is built, and resolving starts after that.
    resources.Register<GameSettings>();
    InputController& input = scene.CreateObject("Input").AddComponent<InputController>();
    engine::di::Container container(nullptr, &scene);
    container.Bind<GameSettings>().FromResource("Settings/GameSettings");
    container.Bind<InputController>().FromInstance(input);
    BindFactories(container);
    container.Build();
    EXPECT_FLOAT_EQ(container.Resolve<GameSettings>().BallReloadTime, 0.5f);

    // One call covers the whole chain: read the template, create the objects, fill in fields and
    // references, inject the container's bindings and load the stage. The checks below follow
    // those results from the cup to the launcher.
    Stage& stage = container.Resolve<Stage::Factory>().Create("Stages/Tiny");
    ASSERT_EQ(stage.stageCups.size(), 1u);
    Cup& cup = *stage.stageCups[0];
    EXPECT_FLOAT_EQ(cup.animationTime, 0.25f);
    EXPECT_EQ(cup.displacementPosition, glm::vec3(0, 2, 0));
    ASSERT_TRUE(cup.hitCupTrigger);
    // The mask is 64, which is 1 << 6, and 6 is the layer given to the ball template.
    EXPECT_EQ(cup.hitCupTrigger->effectedLayer, 64);
    EXPECT_EQ(stage.GetCupController()->RemainCups().size(), 1u);

    BallController& launcher = *stage.ballController;
    // 1408 is 1024 + 256 + 128, so it selects layers 10, 8 and 7. The cup on layer 8 is included,
    // while its trigger on layer 9 and the marker on layer 1 are not.
    EXPECT_EQ(launcher.layerMask, 1408);
    EXPECT_EQ(launcher.BallsPool().size(), 4u);
    ASSERT_NE(launcher.ActiveBall(), nullptr);
    EXPECT_EQ(launcher.ActiveBall()->gameObject().Name(), "Ball");
    // The launcher has no transform of its own in the template, so the spawn point's local
    // position is also its place in the world.
    EXPECT_EQ(launcher.ActiveBall()->transform().Position(), glm::vec3(0, 1, 0));
    EXPECT_TRUE(launcher.InputEnabled());
}

TEST_F(GameplayComponentsTest, SettingsWithoutABallTemplateAreRejected) {
    EXPECT_THROW(assets.Load<GameSettings>("Settings/NoBall"), engine::ContentError);
}

}  // namespace
}  // namespace Gameplay

namespace Gameplay {
namespace {

TEST(GameSceneSetupTest, ArcsTakeTheWorldsGravityAndBurstPiecesPassThroughBalls) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Game");
    auto& world = engine::physics::PhysicsSystem::WorldOf(scene);
    world.SetGravity({0, -5, 0});
    // The gravity value is cached in static state, so one left by an earlier test would hide the
    // -5 set above. Setup follows the reset, and the value is reported as a positive strength.
    Trajectory::ResetForTests();
    SetupGameScene(scene);
    EXPECT_FLOAT_EQ(Trajectory::g(), 5.0f);
    world.SetGravity({0, -20, 0});
    EXPECT_FLOAT_EQ(Trajectory::g(), 5.0f);  // taken once
    EXPECT_FALSE(world.LayersCollide(Layers::BallPieces, Layers::Ball));
    EXPECT_FALSE(world.LayersCollide(Layers::BallPieces, Layers::CupTriggers));
    EXPECT_TRUE(world.LayersCollide(Layers::BallPieces, Layers::Table));
    engine.scenes().UnloadScene(scene);
    engine.Step(0.02f);
    // Without this second reset the cached 5 would still be returned, and the fallback for a
    // missing world would not be reached.
    Trajectory::ResetForTests();
    EXPECT_FLOAT_EQ(Trajectory::g(), 9.81f);  // the scene is gone: the usual gravity
    // The source is static and outlives this test's engine, so it is removed before later tests
    // can ask for gravity.
    Trajectory::SetGravitySource(nullptr);
}

}  // namespace
}  // namespace Gameplay

namespace Gameplay {
namespace {

// The smallest component that can be hit: it reports its object's position and ignores the hit
// itself, as the test compares just which instance was found.
struct Target : engine::Component, IHittable {
    glm::vec3 Position() const override { return transform().Position(); }
    void Hit(const glm::vec3&, const glm::vec3&) override {}
};

TEST(BallSphereCasterTest, ReportsHitsWithAHittableOnTheObjectOrAboveItInOrder) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Game");
    auto box = [&](const char* name, glm::vec3 at, int layer, engine::Transform* parent) {
        engine::GameObject& o = scene.CreateObject(name, parent);
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        o.AddComponent<engine::physics::BoxCollider>().size = {1, 1, 1};
        return &o;
    };
    engine::GameObject* near = box("Near", {3, 0, 0}, 2, nullptr);
    Target& nearTarget = near->AddComponent<Target>();
    engine::GameObject& holder = scene.CreateObject("Holder");
    Target& farTarget = holder.AddComponent<Target>();
    // The collider sits on the child and the hittable on its parent, so the caster must search
    // upwards from the object it touched.
    box("Far", {6, 0, 0}, 2, &holder.transform());
    box("Plain", {4.5f, 0, 0}, 2, nullptr);                           // no hittable: skipped
    box("Elsewhere", {5, 0, 0}, 3, nullptr)->AddComponent<Target>();  // not on the mask
    auto& caster = scene.CreateObject("Caster").AddComponent<BallSphereCaster>();
    // The mask 1 << 2 is 4, which takes in layer 2 and leaves out the box on layer 3.
    caster.layerMask = 1 << 2;
    const auto hits = caster.Cast({0, 0, 0}, {1, 0, 0}, 0.2f, 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Hittable, &nearTarget);
    // The box at 3 is one unit wide, so its near face is at 2.5. That is the contact point; the
    // centre of the 0.2 sphere would be at 2.3.
    EXPECT_NEAR(hits[0].HitPoint.x, 2.5f, 1e-3f);
    EXPECT_EQ(hits[1].Hittable, &farTarget);
}

}  // namespace
}  // namespace Gameplay
