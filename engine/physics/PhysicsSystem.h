#pragma once
// Owns one physics world per scene that has physics, steps every world on the
// frame loop's fixed step (so a time scale of 0 freezes them) and drops a
// scene's world when the scene is unloaded.
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
class Engine;
}

namespace engine::physics {

class PhysicsSystem final : public System {
  public:
    static constexpr int kOrder = 100;

    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    // The world of `scene`, made on first use.
    static PhysicsWorld& WorldOf(Scene& scene);
    PhysicsWorld& World(Scene& scene);
    PhysicsWorld* FindWorld(const Scene& scene) const;

    void FixedStep() override;
    void EndFrame() override;
    void OnSceneUnloading(Scene& scene) override;

  private:
    Engine& engine_;
    std::vector<std::unique_ptr<PhysicsWorld>> worlds_;
    // Worlds of unloaded scenes, kept until the end of the frame because an
    // unload may come from inside one of their event handlers.
    std::vector<std::unique_ptr<PhysicsWorld>> retired_;
};

}  // namespace engine::physics
