// The world follows only what changed since its last sync; these cases
// change the hierarchy in every way the world has to notice and query at
// once, before any step.
#include <functional>
#include <optional>
#include <string>

#include "PhysicsFixture.h"

namespace engine::physics::testing {
namespace {

// A world with a rack at the origin holding a unit box 3 m along +x, on layer 2.
struct Rack {
    Rack() {
        box.SetLayer(2);
        box.transform().SetLocalPosition({3, 0, 0});
        box.AddComponent<BoxCollider>().size = {1, 1, 1};
        Step();
    }
    void Step() { engine.Step(0.02f); }
    // Distance to the box along a sweep, if the sweep meets it.
    std::optional<float> BoxAlong(const glm::vec3& from, const glm::vec3& dir, uint32_t mask) {
        for (const SweepHit& h : world.SphereCastAll(from, 0.1f, dir, 20, mask))
            if (h.collider.Get() && &h.collider->gameObject() == &box) return h.distance;
        return std::nullopt;
    }

    Engine engine;
    Scene& scene = engine.scenes().CreateScene("Rack");
    PhysicsWorld& world = PhysicsSystem::WorldOf(scene);
    GameObject& rack = scene.CreateObject("rack");
    GameObject& box = scene.CreateObject("box", &rack.transform());
};

TEST(SyncTest, EveryChangeOfTheHierarchyIsSeenByTheNextQuery) {
    const glm::vec3 x{1, 0, 0};
    struct Case {
        std::string what;
        std::function<void(Rack&)> change;
        glm::vec3 from, dir;
        std::optional<float> expected;  // distance to the box, if met
        uint32_t mask = kAllLayers;
    };
    const Case cases[] = {
        {"nothing", [](Rack&) {}, {0, 0, 0}, x, 2.4f},
        {"the rack moves",
         [](Rack& r) {
             r.rack.transform().SetPosition({0, 5, 0});
         },
         {0, 5, 0},
         x,
         2.4f},
        {"the rack turns",
         [](Rack& r) {
             r.rack.transform().SetEulerAngles({0, 180, 0});
         },
         {0, 0, 0},
         -x,
         2.4f},
        {"the rack scales",
         [](Rack& r) {
             r.rack.transform().SetLocalScale({2, 2, 2});
         },
         {0, 0, 0},
         x,
         4.9f},
        {"the box changes parent",
         [](Rack& r) {
             GameObject& shelf = r.scene.CreateObject("shelf");
             shelf.transform().SetPosition({0, 0, 4});
             r.box.transform().SetParent(&shelf.transform(), false);
         },
         {0, 0, 4},
         x,
         2.4f},
        {"the box's new parent moves",
         [](Rack& r) {
             GameObject& shelf = r.scene.CreateObject("shelf");
             r.box.transform().SetParent(&shelf.transform(), false);
             r.Step();
             shelf.transform().SetPosition({0, 0, -4});
         },
         {0, 0, -4},
         x,
         2.4f},
        {"the rack is switched off",
         [](Rack& r) { r.rack.SetActive(false); },
         {0, 0, 0},
         x,
         std::nullopt},
        {"the rack is switched off, moved and on again",
         [](Rack& r) {
             r.rack.SetActive(false);
             r.Step();
             r.rack.transform().SetPosition({0, -4, 0});
             r.rack.SetActive(true);
         },
         {0, -4, 0},
         x,
         2.4f},
        {"the rack is destroyed, still in this frame",
         [](Rack& r) { r.engine.scenes().Destroy(r.rack); },
         {0, 0, 0},
         x,
         std::nullopt},
        {"the box changes layer",
         [](Rack& r) { r.box.SetLayer(3); },
         {0, 0, 0},
         x,
         std::nullopt,
         LayerBit(2)},
        {"the box changes layer back",
         [](Rack& r) {
             r.box.SetLayer(3);
             r.Step();
             r.box.SetLayer(2);
         },
         {0, 0, 0},
         x,
         2.4f,
         LayerBit(2)},
    };
    for (const Case& c : cases) {
        Rack rack;
        c.change(rack);
        const std::optional<float> got = rack.BoxAlong(c.from, c.dir, c.mask);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (got) {
            EXPECT_NEAR(*got, *c.expected, 1e-3f) << c.what;
        }
        // The world stays in line after steps too.
        rack.Step();
        EXPECT_EQ(rack.BoxAlong(c.from, c.dir, c.mask).has_value(), c.expected.has_value())
            << c.what << ", a step later";
    }
}

class BodySyncTest : public PhysicsTest {};

TEST_F(BodySyncTest, ABodyAddedAboveARegisteredColliderCarriesIt) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& crate = Object("crate", {0, 2, 0});
    GameObject& lid = scene.CreateObject("lid", &crate.transform());
    auto& sphere = lid.AddComponent<SphereCollider>();
    sphere.radius = 0.25f;
    Steps(1);  // the sphere is a static collider now
    EXPECT_EQ(sphere.AttachedRigidBody(), nullptr);
    auto& body = crate.AddComponent<RigidBody>();
    body.useGravity = false;
    Steps(1);  // nothing has moved, yet the sphere is the body's now
    EXPECT_EQ(sphere.AttachedRigidBody(), &body);
    body.SetUseGravity(true);
    Seconds(2);
    // It fell with the body and rests on the floor instead of falling through.
    EXPECT_NEAR(lid.transform().Position().y, 0.25f, 0.05f);
    const auto hits = world.SphereCastAll({-3, 0.25f, 0}, 0.1f, {1, 0, 0}, 6);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(&hits.front().collider->gameObject(), &lid);
}

TEST_F(BodySyncTest, QueriesBetweenStepsSeePiecesWhereTheirBodyIsNow) {
    GameObject& cart = Object("cart", {0, 0, 0});
    GameObject& bumper = scene.CreateObject("bumper", &cart.transform());
    bumper.transform().SetLocalPosition({0, 0, 1});
    bumper.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    auto& body = cart.AddComponent<RigidBody>();
    body.useGravity = false;
    Steps(1);
    body.SetVelocity({0, 0, 5});
    Steps(10);  // 1 m further
    const auto hits = world.SphereCastAll({0, 0, -3}, 0.1f, {0, 0, 1}, 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, cart.transform().Position().z + 1 - 0.25f + 3 - 0.1f, 1e-3f);
    // Moved from code, the body and its piece are found at the new place at once.
    cart.transform().SetPosition({0, 0, -1});
    const auto moved = world.SphereCastAll({0, 0, -3}, 0.1f, {0, 0, 1}, 10);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(moved[0].distance, -1 + 1 - 0.25f + 3 - 0.1f, 1e-3f);
}

}  // namespace
}  // namespace engine::physics::testing
