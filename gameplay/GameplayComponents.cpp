/*
 * Three free functions that tie the gameplay classes to the engine, each working on the object
 * passed to it. They keep no state of their own, but two of them leave callbacks behind: the ball
 * factory holds a reference to the container, and the gravity source holds a scene name. Both
 * callbacks do their lookups when they run, not when they are set up, so a ball or an arc gets
 * what is there at that moment.
 */
#include "gameplay/GameplayComponents.h"

#include <stdexcept>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/physics/PhysicsSystem.h"
#include "gameplay/Layers.h"
#include "gameplay/effects/CameraShakeWrapper.h"
#include "gameplay/effects/CupHitPopup.h"
#include "gameplay/effects/DragHint.h"
#include "gameplay/effects/LightSettings.h"
#include "gameplay/effects/PerlinCameraShake.h"
#include "gameplay/effects/PotDestroyEffect.h"
#include "gameplay/effects/StageClearConfetti.h"
#include "gameplay/levels/Generator.h"
#include "gameplay/levels/LevelController.h"
#include "gameplay/moving/AbstractAction.h"
#include "gameplay/moving/MoveableBehaviour.h"
#include "gameplay/moving/Platform.h"
#include "gameplay/stage/CollisionTrigger.h"
#include "gameplay/stage/Cup.h"
#include "gameplay/stage/HitCupTrigger.h"
#include "gameplay/stage/Stage.h"
#include "gameplay/stage/TableFrame.h"
#include "gameplay/throwing/AimGuide.h"
#include "gameplay/throwing/Ball.h"
#include "gameplay/throwing/BallController.h"
#include "gameplay/throwing/BallExplosion.h"
#include "gameplay/throwing/BallWardrobe.h"
#include "gameplay/throwing/ExplodePart.h"
#include "gameplay/throwing/InputController.h"
#include "gameplay/trajectory/BallSphereCaster.h"
#include "gameplay/trajectory/Hittables.h"
#include "gameplay/trajectory/PointBounds.h"
#include "gameplay/trajectory/Trajectory.h"

namespace Gameplay {

// Each string is the key that templates and scene files use, so renaming a class must either leave
// its string alone or change the content along with it.
void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Register<PointBounds>("PointBounds");
    registry.Register<CupHittable>("CupHittable");
    registry.Register<TableHittable>("TableHittable");
    registry.Register<Obstacle>("Obstacle");
    registry.Register<BallSphereCaster>("BallSphereCaster");
    registry.Register<InputController>("InputController");
    registry.Register<BallController>("BallController");
    registry.Register<AimGuide>("AimGuide");
    registry.Register<Ball>("Ball");
    registry.Register<BallExplosion>("BallExplosion");
    registry.Register<ExplodePart>("ExplodePart");
    registry.Register<Stage>("Stage");
    registry.Register<TableFrame>("TableFrame");
    registry.Register<Cup>("Cup");
    registry.Register<HitCupTrigger>("HitCupTrigger");
    registry.Register<CollisionTrigger>("CollisionTrigger");
    registry.Register<PerlinCameraShake>("PerlinCameraShake");
    registry.Register<CupHitPopup>("CupHitPopup");
    registry.Register<DragHint>("DragHint");
    registry.Register<CameraShakeWrapper>("CameraShakeWrapper");
    registry.Register<LightSettings>("LightSettings");
    registry.Register<PotDestroyEffect>("PotDestroyEffect");
    registry.Register<StageClearConfetti>("StageClearConfetti");
    registry.Register<MoveableBehaviour>("MoveableBehaviour");
    registry.Register<Platform>("Platform");
    registry.Register<AbstractAction>("AbstractAction");
    registry.Register<Generator>("Generator");
    registry.Register<LevelController>("LevelController");
}

// The ball lambda captures `container` by reference, so the container has to outlive every use of
// the factory.
void BindFactories(engine::di::Container& container) {
    // A container that binds a wardrobe dresses each ball as it is made.
    container.BindFactory<Ball::Factory>().FromComponentInNewObject(
        [&container](engine::Scene& scene,
                     const engine::AssetPtr<engine::Template>& prefab) -> engine::GameObject& {
            // Checked first because the next line dereferences the template; the throw happens
            // before anything is added to the scene.
            if (!prefab) throw std::logic_error("A ball needs a template to be made from");
            engine::GameObject& ball = prefab->Instantiate(scene);
            // Several wardrobes dress the same ball one after another, so a later one works on
            // what the earlier ones left.
            for (BallWardrobe* wardrobe : container.ResolveAll<BallWardrobe>())
                wardrobe->Dress(ball);
            return ball;
        });
    container.BindFactory<Stage::Factory>().FromComponentInNewTemplate();
}

// The gravity source is set on the Trajectory class and not on the scene, while the layer rules
// below belong to this scene's own physics world.
void SetupGameScene(engine::Scene& scene) {
    // By name, so arcs fall back to the usual gravity once the scene is gone.
    Trajectory::SetGravitySource([name = scene.Name()]() -> glm::vec3 {
        // Any missing link, be it the engine, the scene, the physics system or its world, falls
        // through to the constant below.
        if (engine::Engine::HasCurrent())
            if (engine::Scene* s = engine::Engine::Current().scenes().GetSceneByName(name))
                if (auto* physics =
                        engine::Engine::Current().Find<engine::physics::PhysicsSystem>())
                    if (const auto* world = physics->FindWorld(*s)) return world->Gravity();
        // Under this value a body at rest drops about 1.2 units in its first half second (0.5 *
        // 9.81 * 0.25).
        return {0.0f, -9.81f, 0.0f};
    });
    auto& world = engine::physics::PhysicsSystem::WorldOf(scene);
    // Just two pairs are switched off here; how pieces meet tables, cups and obstacles is left as
    // the world has it.
    world.SetLayersCollide(Layers::BallPieces, Layers::Ball, false);
    world.SetLayersCollide(Layers::BallPieces, Layers::CupTriggers, false);
}

}  // namespace Gameplay
