/*
 * The constructor builds the stage under an inactive root, so a test can still add cups and
 * obstacles and change fields before the stage comes alive. Start then fills and builds the
 * container and activates the root, so it comes after the Add calls and before any aiming. Drag,
 * AimAt and Release turn world offsets into pointer events for the UI, and Seconds steps the
 * engine to let the throw play out. The destructor puts back the static state that tests share.
 */
#pragma once
// A small stage built in code for the gameplay tests: a table, a launcher
// with its aim bounds and marker, cups with their triggers and aim points,
// optional obstacles, the input controller and a DI container that makes
// balls (a sphere with a burst of six pieces).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CupCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/Layers.h"
#include "gameplay/haptics/TapticBroker.h"
#include "gameplay/stage/Cup.h"
#include "gameplay/stage/Stage.h"
#include "gameplay/throwing/Ball.h"
#include "gameplay/throwing/BallController.h"
#include "gameplay/throwing/InputController.h"
#include "gameplay/trajectory/Hittables.h"
#include "gameplay/trajectory/PointBounds.h"
#include "gameplay/trajectory/Trajectory.h"
#include "sdk/haptics/Haptics.h"
#include "tests/support/GameplayObjects.h"

namespace gameplay_testing {

using namespace Gameplay;
namespace phys = engine::physics;

class StageTest : public ::testing::Test {
protected:
    // Trajectory, TapticBroker and Haptics hold static state that outlives a test, so it is reset
    // before any object is made.
    StageTest() {
        Trajectory::ResetForTests();
        TapticBroker::TaptickDisabled = false;
        sdk::Haptics::SetSupported(true);
        SetupGameScene(scene);
        input = &Make(scene, "Input", nullptr, {0, 0, 0}).AddComponent<InputController>();
        root = &Make(scene, "Stage", nullptr, {0, 0, 0});
        // The root goes inactive before its children and components are added, so their fields can
        // be filled in after AddComponent. Start activates the whole tree at once.
        root->SetActive(false);
        // The centre at y -0.25 with a box 0.5 high puts the table's top at y 0. Along x it
        // reaches from 10 - 12 = -2 to 22, along z from -6 to 6.
        engine::GameObject& table =
            Make(scene, "Table", &root->transform(), {10, -0.25f, 0}, Layers::Table);
        table.AddComponent<phys::BoxCollider>().size = {24, 0.5f, 12};
        table.AddComponent<TableHittable>();

        engine::GameObject& launcher = Make(scene, "Launcher", &root->transform(), {0, 0, 0});
        engine::GameObject& spawn = Make(scene, "Spawn", &launcher.transform(), kSpawn);
        bounds = &launcher.AddComponent<PointBounds>();
        bounds->bounds = {{10, 0, 0}, {10, 1, 5}};
        bounds->spawnPoint = &spawn.transform();
        bounds->minRadius = 2.0f;
        marker = &Make(scene, "AimMarker", &launcher.transform(), {3, kMarkerHeight, 2},
                       Layers::AimSpheres)
                      .transform();
        marker->gameObject().AddComponent<engine::render::MeshRenderer>();
        launcherComponent = &launcher.AddComponent<BallController>();
        launcherComponent->debugAimPoint = marker;
        launcherComponent->aimBounds = bounds;
        launcherComponent->layerMask = static_cast<int>(Layers::LauncherMask);
        stage = &root->AddComponent<Stage>();
        stage->ballController = launcherComponent;
    }

    // The stage events are static and a test's handlers may capture its locals, so they are
    // cleared before those handlers can be called again. The gravity source is cleared before the
    // reset because Trajectory keeps the gravity it has already taken until ResetForTests.
    ~StageTest() override {
        Stage::OnStageCompletedEvent.Clear();
        Stage::OnStageFailedEvent.Clear();
        InputController::InputIsLock = false;
        Trajectory::SetGravitySource(nullptr);
        Trajectory::ResetForTests();
    }

    // Call this before Start, while the root is inactive and the references below can be set in
    // any order. Child positions are in world space, which is why each one adds the cup's own
    // position.
    Cup& AddCup(glm::vec3 position) {
        engine::GameObject& o = Make(scene, "Cup", &root->transform(), position, Layers::Cups);
        auto& walls = o.AddComponent<phys::CupCollider>();
        walls.radius = 0.5f;
        walls.height = 1.0f;
        auto& hittable = o.AddComponent<CupHittable>();
        hittable.targetAimPoint =
            &Make(scene, "AimPoint", &o.transform(), position + glm::vec3(0, kCupAimHeight, 0))
                 .transform();
        engine::GameObject& inside = Make(scene, "Trigger", &o.transform(),
                                          position + glm::vec3(0, 0.4f, 0), Layers::CupTriggers);
        auto& capsule = inside.AddComponent<phys::CapsuleCollider>();
        // The trigger is narrower than the walls, 0.3 against 0.5, so it stays 0.2 inside them all
        // round.
        capsule.radius = 0.3f;
        capsule.height = 0.8f;
        capsule.isTrigger = true;
        auto& trigger = inside.AddComponent<HitCupTrigger>();
        // The field takes a layer mask, so the Ball layer goes in as a bit and not as its index.
        trigger.effectedLayer = static_cast<int>(Layers::Bit(Layers::Ball));
        auto& cup = o.AddComponent<Cup>();
        cup.hitCupTrigger = &trigger;
        cup.cupCollider = &walls;
        cup.rootObject = &o;
        cup.cupRenderer = &o.AddComponent<engine::render::MeshRenderer>();
        cup.beerRenderer = &Make(scene, "Beer", &o.transform(), position + glm::vec3(0, 0.6f, 0))
                                .AddComponent<engine::render::MeshRenderer>();
        // Cups stand in the stage's list in the order of the AddCup calls.
        stage->stageCups.emplace_back(&cup);
        return cup;
    }

    Obstacle& AddObstacle(glm::vec3 position, glm::vec3 size) {
        engine::GameObject& o =
            Make(scene, "Obstacle", &root->transform(), position, Layers::Obstacles);
        o.AddComponent<phys::BoxCollider>().size = size;
        auto& obstacle = o.AddComponent<Obstacle>();
        stage->stageObstacles.emplace_back(&obstacle);
        return obstacle;
    }

    // Injects the launcher and activates the stage, which loads its balls.
    void Start() {
        // All bindings must be in place before Build, and Build must come before SetActive,
        // because the activated stage asks for its balls at once. The factory's function ignores
        // the template it is given and builds each ball in code.
        container.Bind<GameSettings>().FromInstance(settings);
        container.Bind<InputController>().FromInstance(*input);
        container.BindFactory<Ball::Factory>().FromComponentInNewObject(
            [](engine::Scene& s, const engine::AssetPtr<engine::Template>&) -> engine::GameObject& {
                return MakeBall(s);
            });
        container.Build();
        root->SetActive(true);
        // A step of zero length runs one frame of start-up work without moving the clock.
        engine.Step(0.0f);
    }

    // A drag through the window from the screen centre that moves the aim by
    // `offset` in world x and z (x from dragging up, z from dragging left).
    // Without `release` the pointer stays down and the next call moves it on.
    void Drag(glm::vec2 offset, bool release = true) {
        const glm::vec2 screen = ui().ScreenSize();
        const glm::vec2 from = screen * 0.5f;
        // Linear curves: the aim moves xMaxValue per xOffset of the width,
        // yMaxValue per yOffset of the height.
        const float dx = -offset.y / input->xMaxValue * input->xOffset * screen.x;
        // This inverts the input curves. With a yMaxValue of 10, a yOffset of 0.5 and a window
        // 1000 high, an offset of 2 in world x gives 2 / 10 * 0.5 * 1000 = 100 pixels upward.
        const float dy = offset.x / input->yMaxValue * input->yOffset * screen.y;
        const glm::vec2 to = from + glm::vec2(dx, -dy);  // window y grows downward
        engine::PointerEvent e;
        // The press position stays at the centre for every event. Offsets therefore count from the
        // centre and do not add up: 1 followed by 3 leaves the pointer at 3, not at 4.
        e.position = e.pressPosition = from;
        // Down and BeginDrag are sent once per gesture, so a drag that was left unreleased goes on
        // with Drag events alone.
        if (!dragging_) {
            e.type = engine::PointerEventType::Down;
            ui().Dispatch(e);
            e.type = engine::PointerEventType::BeginDrag;
            ui().Dispatch(e);
            dragging_ = true;
        }
        e.type = engine::PointerEventType::Drag;
        e.position = to;
        ui().Dispatch(e);
        if (release) Release();
    }
    // EndDrag goes out before Up, and clearing the flag makes the next Drag press anew.
    void Release() {
        ui().Dispatch({engine::PointerEventType::EndDrag, ui().ScreenSize() * 0.5f});
        ui().Dispatch({engine::PointerEventType::Up, ui().ScreenSize() * 0.5f});
        dragging_ = false;
    }
    // Aims at a world point on the table: x and z from the spawn.
    void AimAt(glm::vec3 point, bool release = true) {
        // The point's height takes no part, since a drag only moves the aim in x and z.
        Drag({point.x - kSpawn.x, point.z - kSpawn.z}, release);
    }

    void Seconds(float seconds, float frame = 0.02f) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient just under a whole number
        // does not lose a frame. One second at 0.02 gives 50 steps.
        const int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Step(frame);
    }

    engine::ui::UiSystem& ui() { return engine.Get<engine::ui::UiSystem>(); }
    phys::PhysicsWorld& world() { return phys::PhysicsSystem::WorldOf(scene); }

    sdk::HapticsRecorder haptics;  // the taps of this test only
    // The order of these members matters: the scene is created from the engine and the container
    // takes the scene's address. The raw pointers further down are set in the constructor and own
    // nothing.
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Game");
    GameSettings settings;
    engine::di::Container container{nullptr, &scene};
    InputController* input = nullptr;
    engine::GameObject* root = nullptr;
    PointBounds* bounds = nullptr;
    engine::Transform* marker = nullptr;
    BallController* launcherComponent = nullptr;
    Stage* stage = nullptr;

private:
    bool dragging_ = false;
};

}  // namespace gameplay_testing
