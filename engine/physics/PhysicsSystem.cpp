/*
 * Finds or makes the physics world of a scene by a linear search of worlds_ and steps the worlds
 * by the engine's fixed time. Unloading moves a world to retired_, where lookups no longer find
 * it, and EndFrame frees it. Code running between the two can still hold a pointer to it.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine::physics {

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsWorld& PhysicsSystem::WorldOf(Scene& scene) {
    return scene.engine().Get<PhysicsSystem>().World(scene);
}

PhysicsWorld& PhysicsSystem::World(Scene& scene) {
    if (PhysicsWorld* world = FindWorld(scene)) return *world;
    worlds_.push_back(std::make_unique<PhysicsWorld>(scene));
    return *worlds_.back();
}

PhysicsWorld* PhysicsSystem::FindWorld(const Scene& scene) const {
    for (const auto& w : worlds_)
        if (&w->scene() == &scene) return w.get();
    return nullptr;
}

void PhysicsSystem::FixedStep() {
    const float step = engine_.time().fixedDeltaTime();
    // A handler may unload a scene (retiring its world) or make a new world.
    std::vector<PhysicsWorld*> worlds;
    for (const auto& w : worlds_) worlds.push_back(w.get());
    for (PhysicsWorld* world : worlds) {
        // Worlds are told apart by address. One retired during this loop stays allocated until
        // EndFrame, so a new world cannot take its address and be stepped in its place.
        const bool live = std::any_of(worlds_.begin(), worlds_.end(),
                                      [&](const auto& w) { return w.get() == world; });
        if (live) world->Step(step);
    }
}

void PhysicsSystem::EndFrame() {
    retired_.clear();
}

void PhysicsSystem::OnSceneUnloading(Scene& scene) {
    auto it = std::find_if(worlds_.begin(), worlds_.end(),
                           [&](const auto& w) { return &w->scene() == &scene; });
    if (it == worlds_.end()) return;
    retired_.push_back(std::move(*it));
    worlds_.erase(it);
}

}  // namespace engine::physics
