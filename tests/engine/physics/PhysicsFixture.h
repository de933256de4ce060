#pragma once
// A scene with a physics world and helpers that make the usual objects, for
// the physics tests. Time moves only by whole fixed steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CupCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics::testing {

// Writes down every contact and trigger event its object receives.
struct EventLog : Component, ICollisionHandler, ITriggerHandler {
    struct Entry {
        std::string kind;   // "enter", "exit" or "collision"
        std::string other;  // name of the other collider's object
        Collision collision;
    };
    std::vector<Entry> entries;

    void OnCollisionEnter(const Collision& c) override {
        entries.push_back({"collision", c.collider->gameObject().Name(), c});
    }
    void OnTriggerEnter(Collider& other) override {
        entries.push_back({"enter", other.gameObject().Name(), {}});
    }
    void OnTriggerExit(Collider& other) override {
        entries.push_back({"exit", other.gameObject().Name(), {}});
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.kind + ":" + e.other);
        return out;
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;

    GameObject& Object(const std::string& name, const glm::vec3& position, int layer = 0) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        o.SetLayer(layer);
        return o;
    }
    // A static box.
    BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                     int layer = 0) {
        auto& box = Object(name, position, layer).AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    // A dynamic ball of mass 1.
    RigidBody& Ball(const std::string& name, const glm::vec3& position, float radius = 0.2f,
                    int layer = 0) {
        GameObject& o = Object(name, position, layer);
        auto& sphere = o.AddComponent<SphereCollider>();
        sphere.radius = radius;
        return o.AddComponent<RigidBody>();
    }
    CupCollider& Cup(const std::string& name, const glm::vec3& position) {
        auto& cup = Object(name, position).AddComponent<CupCollider>();
        cup.radius = 0.5f;
        cup.height = 1.0f;
        cup.wallThickness = 0.04f;
        return cup;
    }
    void Steps(int count) { engine.StepFrames(count, kStep); }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Physics");
    PhysicsWorld& world = PhysicsSystem::WorldOf(scene);
};

}  // namespace engine::physics::testing
