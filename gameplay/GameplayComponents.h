#pragma once
// Wiring of the gameplay layer: every gameplay component under its class
// name for templates and scene files, the factories of balls and stages, and
// the per-scene physics setup arcs and balls rely on.
namespace engine {
class ComponentRegistry;
class Scene;
}  // namespace engine
namespace engine::di {
class Container;
}

namespace Gameplay {

void RegisterComponents(engine::ComponentRegistry& registry);

// Ball::Factory (Create(template)) and Stage::Factory (Create(resource path)).
void BindFactories(engine::di::Container& container);

// Arcs use the gravity of this scene's physics world, and the ball's burst
// pieces pass through balls and cup triggers. Call once per game scene.
void SetupGameScene(engine::Scene& scene);

}  // namespace Gameplay
