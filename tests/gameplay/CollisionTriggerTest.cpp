/*
 * Drops a tagged sphere onto a box in a fresh engine for each case, and checks that the trigger
 * raises the one event fitting the box's kind, solid or volume, and only when the sphere carries
 * the tag it listens for.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/stage/CollisionTrigger.h"

namespace Gameplay {
namespace {

TEST(CollisionTriggerTest, RaisesItsEventsOnlyForObjectsWithTheTargetTag) {
    struct Case {
        const char* name;
        bool solid;             // a solid collider, else a trigger volume
        const char* targetTag;  // nullptr: the default
        const char* bodyTag;
        bool heard;
    };
    const Case cases[] = {
        {"a Player entering the volume", false, nullptr, "Player", true},
        {"an untagged body entering the volume", false, nullptr, "", false},
        {"a Ball landing on it, listening for Ball", true, "Ball", "Ball", true},
        {"a Player landing on it, listening for Ball", true, "Ball", "Player", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        engine::Scene& scene = engine.scenes().CreateScene("Game");
        engine::GameObject& pad = scene.CreateObject("Pad");
        auto& box = pad.AddComponent<engine::physics::BoxCollider>();
        box.size = {4, 0.5f, 4};
        box.isTrigger = !c.solid;
        auto& trigger = pad.AddComponent<CollisionTrigger>();
        // Left alone in the first two cases, which so also hold the default tag to Player.
        if (c.targetTag) trigger.targetCollisionTag = c.targetTag;
        int entered = 0, collided = 0;
        const engine::GameObject* seen = nullptr;
        trigger.OnTriggerEnterEvent.Subscribe([&](engine::GameObject& o) {
            ++entered;
            seen = &o;
        });
        trigger.OnCollisionEnterEvent.Subscribe([&](engine::GameObject& o) {
            ++collided;
            seen = &o;
        });

        engine::GameObject& body = scene.CreateObject("Body");
        body.SetTag(c.bodyTag);
        body.transform().SetPosition({0, 1, 0});
        body.AddComponent<engine::physics::SphereCollider>().radius = 0.2f;
        body.AddComponent<engine::physics::RigidBody>();
        // One second in all. The sphere's underside starts at 1 - 0.2 = 0.8 and the box's top is
        // at 0.25, a fall of 0.55 that takes about a third of a second under ordinary gravity.
        for (int i = 0; i < 50; ++i) engine.Step(0.02f);

        // Exact counts: an event repeated while the two stay in touch fails here, and so does one
        // of the wrong kind.
        EXPECT_EQ(entered, c.heard && !c.solid ? 1 : 0);
        EXPECT_EQ(collided, c.heard && c.solid ? 1 : 0);
        EXPECT_EQ(seen, c.heard ? &body : nullptr);
    }
}

}  // namespace
}  // namespace Gameplay
