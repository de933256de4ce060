/*
 * Checks the world's two queries, SphereCastAll and Raycast, against shapes whose hits can be
 * worked out by hand. A sweep returns a list of hits, nearest first, whose distance is how far the
 * sphere's centre travelled; a ray returns the nearest hit or nothing. SetUp's row of boxes is
 * present in each test, so tests that add objects keep clear of it by position or layer mask. Many
 * queries run with no step after the objects are made or moved, so they also rely on the world
 * catching up by itself.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"

namespace engine::physics::testing {
namespace {

// Three unit boxes along +x at 2, 4 and 6, on layers 1, 2 and 3; the last is a trigger.
class QueryTest : public PhysicsTest {
  protected:
    // The layer equals the box's number, so LayerBit(2) picks box2. The near faces are at x = 1.5,
    // 3.5 and 5.5, and the expected distances below follow from these.
    void SetUp() override {
        for (int i = 0; i < 3; ++i)
            Box("box" + std::to_string(i + 1), {2.0f * (i + 1), 0, 0}, {1, 1, 1}, i + 1);
        scene.FindObject("box3")->GetComponent<BoxCollider>()->isTrigger = true;
    }
    // Keeps order and repeats, so comparing the result with a list also checks the sorting and
    // that no collider is reported twice.
    static std::vector<std::string> Names(const std::vector<SweepHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.collider->gameObject().Name());
        return out;
    }
};

TEST_F(QueryTest, SphereSweepReportsEveryHitInOrderWithPointAndDistance) {
    // The direction has length 3, yet distances are expected in world units, so its length must
    // not scale the result. With no mask or trigger argument the sweep takes in all three layers
    // and the trigger box3.
    const auto hits = world.SphereCastAll({0, 0, 0}, 0.25f, {3, 0, 0}, 10);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"box1", "box2", "box3"}));
    for (int i = 0; i < 3; ++i) {
        // For box1 the face is at 2 - 0.5 = 1.5. The centre stops one radius short, at 1.25, while
        // the reported point is on the face itself, and the normal points back against the sweep.
        const float face = 2.0f * (i + 1) - 0.5f;
        EXPECT_NEAR(hits[i].distance, face - 0.25f, 1e-3f);
        EXPECT_NEAR(hits[i].point.x, face, 1e-3f);
        EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-3f);
    }
}

TEST_F(QueryTest, SweepFiltersByLayerTriggersAndDistance) {
    struct Case {
        uint32_t mask;
        QueryTriggers triggers;
        float distance;
        std::vector<std::string> expected;
    };
    // A hit counts when the centre reaches contact within the distance. Box2 is touched at 3.5 -
    // 0.25 = 3.25, so 3.3 just includes it, while 1.0 falls short of box1's 1.25. A mask of 0
    // accepts no layer.
    const Case cases[] = {
        {kAllLayers, QueryTriggers::Ignore, 10, {"box1", "box2"}},
        {LayerBit(1) | LayerBit(3), QueryTriggers::Collide, 10, {"box1", "box3"}},
        {LayerBit(2), QueryTriggers::Collide, 10, {"box2"}},
        {kAllLayers, QueryTriggers::Collide, 3.3f, {"box1", "box2"}},
        {kAllLayers, QueryTriggers::Collide, 1.0f, {}},
        {0, QueryTriggers::Collide, 10, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            Names(world.SphereCastAll({0, 0, 0}, 0.25f, {1, 0, 0}, c.distance, c.mask, c.triggers)),
            c.expected)
            << "mask " << c.mask << " distance " << c.distance;
}

TEST_F(QueryTest, SweepStartingInsideReportsThoseAtDistanceZero) {
    // Overlapping box1 at the start; a zero direction or distance only looks there.
    struct Case {
        glm::vec3 direction;
        float distance;
        std::vector<std::string> expected;
    };
    const Case cases[] = {{{1, 0, 0}, 10, {"box1", "box2", "box3"}},
                          {{-1, 0, 0}, 10, {"box1"}},
                          {{0, 0, 0}, 10, {"box1"}},
                          {{1, 0, 0}, 0, {"box1"}}};
    for (const Case& c : cases) {
        // The sphere spans x = 1.15 to 1.65 and so cuts box1's face at 1.5, though its centre is
        // still outside. Box1 is reported even when the sweep leads away from it.
        const auto hits = world.SphereCastAll({1.4f, 0, 0}, 0.25f, c.direction, c.distance);
        EXPECT_EQ(Names(hits), c.expected);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits[0].distance, 0.0f);
        EXPECT_NEAR(hits[0].point.x, 1.5f, 0.02f);  // on box1's near face
        EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
    }
}

TEST_F(QueryTest, RaycastFindsTheNearestAcceptedCollider) {
    auto hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().Name(), "box1");
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);

    // The mask leaves only box3 of the row, and Ignore then drops it as a trigger. The next ray
    // finds it by asking for triggers.
    hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 100, ~LayerBit(1) & ~LayerBit(2),
                        QueryTriggers::Ignore);
    EXPECT_FALSE(hit);
    hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 100, LayerBit(3), QueryTriggers::Collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().Name(), "box3");
    // Ends 0.1 short of box1's face at 1.5.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 1.4f));
}

TEST_F(QueryTest, BadQueryArgumentsGiveNoHitsAndAreLogged) {
    // Must exist before the queries, since it counts the lines they log.
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(world.SphereCastAll({nan, 0, 0}, 0.25f, {1, 0, 0}, 10).empty());
    EXPECT_TRUE(world.SphereCastAll({0, 0, 0}, 0, {1, 0, 0}, 10).empty());
    EXPECT_TRUE(world.SphereCastAll({0, 0, 0}, 0.25f, {1, 0, 0}, nan).empty());
    // A ray needs a direction, unlike a sweep, where a zero direction still tests for overlap at
    // the start.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 10));
    // The same complaint is written once, then counted.
    EXPECT_EQ(log.Lines().size(), 2u);
    // The three bad sweeps share one complaint and the bad ray has its own, which makes two lines
    // so far. Flushing adds a third that gives the sweeps' total.
    Log::FlushRepeats();
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_NE(log.Lines().back().second.find("(3 times in all)"), std::string::npos);
    // An endless sweep is fine.
    EXPECT_EQ(
        world.SphereCastAll({0, 0, 0}, 0.25f, {1, 0, 0}, std::numeric_limits<float>::infinity())
            .size(),
        3u);
}

TEST_F(QueryTest, StaticAndKinematicCollidersAreFoundWhereTheirObjectsMoved) {
    GameObject& box1 = *scene.FindObject("box1");
    // Lifts box1 off the x axis, so the sweep along it must no longer find it there. Its top is
    // now at 5 + 0.5 = 5.5.
    box1.transform().SetPosition({2, 5, 0});
    RigidBody& kinematic = Ball("platform", {10, 0, 0}, 0.5f, 4);
    kinematic.isKinematic = true;
    Steps(3);
    // No step follows this move, so the sweep has to find the platform at its new place rather
    // than at x = 10.
    kinematic.transform().SetPosition({1, 0, 0});
    EXPECT_EQ(
        Names(world.SphereCastAll({0, 0, 0}, 0.25f, {1, 0, 0}, 10, LayerBit(1) | LayerBit(4))),
        (std::vector<std::string>{"platform"}));
    auto hit = world.Raycast({2, 10, 0}, {0, -1, 0}, 20, LayerBit(1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 5.5f, 1e-4f);

    // A kinematic body riding on a falling one keeps up with it.
    RigidBody& faller = Ball("faller", {-5, 10, 0}, 0.2f, 5);
    // The rider is a child of the falling body but has a kinematic body of its own, so the
    // simulation does not move it; it must follow its parent's transform.
    GameObject& rider = scene.CreateObject("rider", &faller.transform());
    rider.SetLayer(6);
    rider.transform().SetLocalPosition({0, 1, 0});
    rider.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    rider.AddComponent<RigidBody>().isKinematic = true;
    faller.SetVelocity({0, -30, 0});
    Seconds(0.2f);
    hit = world.Raycast({-5, 20, 0}, {0, -1, 0}, 30, LayerBit(6));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, rider.transform().Position().y + 0.25f, 1e-4f);
    // The rider's top starts at 11.25 and falls about 6 m in 0.2 s at 30 m/s. This bound shows
    // that it really moved, which the check against its own transform cannot.
    EXPECT_LT(hit->point.y, 8.0f);
    // The falling body itself is found where the last step left it.
    const glm::vec3 low = faller.transform().Position() - glm::vec3(0, 0.15f, 0);
    // The line passes 0.15 below the centre, inside the ball's radius of 0.2. One step at this
    // speed covers 0.6 m or more, so a ball seen one step behind would be missed.
    EXPECT_EQ(
        world.SphereCastAll(low - glm::vec3(1, 0, 0), 0.02f, {1, 0, 0}, 2, LayerBit(5)).size(), 1u);
}

// The root has a body but no collider, so its own layer 5 must match nothing, and the two pieces
// are reported separately although they share that body. At y = 3 the sweep passes above the row
// of boxes, which lets it use all layers.
TEST_F(QueryTest, BodyPiecesAreHitOneByOneWithTheirOwnLayers) {
    GameObject& root = Object("body", {0, 3, 0}, 5);
    root.AddComponent<RigidBody>().isKinematic = true;
    for (int i = 0; i < 2; ++i) {
        GameObject& piece = scene.CreateObject(i ? "far" : "near", &root.transform());
        piece.transform().SetLocalPosition({1.0f + 2.0f * i, 0, 0});
        piece.SetLayer(6 + i);
        piece.AddComponent<BoxCollider>();
    }
    auto names = [&](uint32_t mask) {
        return Names(world.SphereCastAll({-1, 3, 0}, 0.2f, {1, 0, 0}, 10, mask));
    };
    EXPECT_EQ(names(kAllLayers), (std::vector<std::string>{"near", "far"}));
    EXPECT_EQ(names(LayerBit(7)), (std::vector<std::string>{"far"}));
    EXPECT_EQ(names(LayerBit(5)), (std::vector<std::string>{}));
}

// Each shape, placed at the origin, seen by a ray down from above (at x = topX)
// and a ray along -x (at y = sideY).
TEST_F(QueryTest, ShapesHaveTheirAuthoredSizeCentreAndScale) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> make;
        // The ray down must land at y = top and the ray along -x at x = side.
        float topX, top, sideY, side;
    };
    const Case cases[] = {
        {"sphere",
         [](GameObject& o) {
             // A sphere stays round under uneven scale and takes the largest axis: 0.5 * 2 = 1 is
             // expected upward too, although y is not scaled.
             o.AddComponent<SphereCollider>().radius = 0.5f;
             o.transform().SetLocalScale({2, 1, 1});
         },
         0, 1.0f, 0, 1.0f},
        {"box",
         [](GameObject& o) {
             // The centre offset lifts the box to span y = 0 to 2, so the side ray runs at y = 1,
             // through its middle.
             auto& b = o.AddComponent<BoxCollider>();
             b.size = {1, 2, 1};
             b.center = {0, 1, 0};
         },
         0, 2.0f, 1, 0.5f},
        {"capsule",
         [](GameObject& o) {
             // The height includes the round ends: 2 puts the top at 1.0, with no radius added.
             auto& c = o.AddComponent<CapsuleCollider>();
             c.radius = 0.25f;
             c.height = 2;
         },
         0, 1.0f, 0, 0.25f},
        {"capsuleX",
         [](GameObject& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.radius = 0.25f;
             c.height = 2;
             // Lying along x, the capsule swaps its extents: the radius now gives the top and half
             // the height gives the side.
             c.direction = CapsuleCollider::kX;
         },
         0, 0.25f, 0, 1.0f},
        {"cylinder",
         [](GameObject& o) {
             // Uses the default size, so the expected values also fix it: the side gives a radius
             // of 0.5, and a top of 1.5 under a y scale of 3 gives a height of 1.
             o.AddComponent<CylinderCollider>();
             o.transform().SetLocalScale({1, 3, 1});
         },
         0, 1.5f, 0, 0.5f},
        // Hollow: the ray down the axis stops on the floor.
        {"cup", [](GameObject& o) { o.AddComponent<CupCollider>().wallThickness = 0.05f; }, 0,
         0.05f, 0.5f, 0.5f},
        // On its side, opening toward -x.
        {"lyingCup",
         [](GameObject& o) {
             // The turn takes the cup's up axis to -x, so its base at local y = 0 faces +x and
             // stops the side ray at x = 0. The ray down at x = -0.5 meets the outer wall one
             // radius up.
             o.AddComponent<CupCollider>();
             o.transform().SetLocalEulerAngles({0, 0, 90});
         },
         -0.5f, 0.5f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // All the shapes share this spot, away from the row of boxes, and a layer of their own.
        GameObject& o = Object(c.name, {0, 0, 20}, 9);
        c.make(o);
        auto top = world.Raycast({c.topX, 10, 20}, {0, -1, 0}, 20, LayerBit(9));
        auto side = world.Raycast({10, c.sideY, 20}, {-1, 0, 0}, 20, LayerBit(9));
        ASSERT_TRUE(top && side) << c.name;
        EXPECT_NEAR(top->point.y, c.top, 1e-3f) << c.name;
        EXPECT_NEAR(side->point.x, c.side, 1e-3f) << c.name;
        // Sweeps see the same shape as the simulation.
        const auto sweptTop =
            world.SphereCastAll({c.topX, 10, 20}, 1e-3f, {0, -1, 0}, 20, LayerBit(9));
        const auto sweptSide =
            world.SphereCastAll({10, c.sideY, 20}, 1e-3f, {-1, 0, 0}, 20, LayerBit(9));
        // The sweep's radius is tiny so that it can be held to the ray's expected values. Exactly
        // one hit is wanted even where the path crosses a hollow shape more than once.
        ASSERT_EQ(sweptTop.size(), 1u) << c.name;
        ASSERT_EQ(sweptSide.size(), 1u) << c.name;
        EXPECT_NEAR(sweptTop[0].point.y, c.top, 1e-3f) << c.name;
        EXPECT_NEAR(sweptSide[0].point.x, c.side, 1e-3f) << c.name;
        // Takes the shape out of the world; otherwise it would stand in the way of the next one at
        // the same place.
        o.SetActive(false);
    }
}

TEST_F(QueryTest, SweepIntoACupMeetsItsFloorAndAcrossItMeetsBothWalls) {
    CupCollider& cup = Cup("cup", {0, 0, 10});
    cup.gameObject().SetLayer(8);
    // The cup's origin is at the underside of its floor, which is as thick as the walls. The ball
    // enters by the open top and stops at 3 - 0.04 - 0.1 = 2.86, with the normal pointing up.
    auto down = world.SphereCastAll({0, 3, 10}, 0.1f, {0, -1, 0}, 5, LayerBit(8));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_NEAR(down[0].distance, 3 - cup.wallThickness - 0.1f, 2e-3f);
    EXPECT_NEAR(down[0].normal.y, 1.0f, 1e-3f);
    // Runs from x = -2 to 2 at half height and so crosses both walls, but gives a single hit on
    // the near one, at 2 - 0.5 - 0.1 = 1.4.
    auto across = world.SphereCastAll({-2, 0.5f, 10}, 0.1f, {1, 0, 0}, 4, LayerBit(8));
    ASSERT_EQ(across.size(), 1u);  // one collider, at its nearest piece
    EXPECT_NEAR(across[0].distance, 2 - 0.5f - 0.1f, 2e-3f);
}

}  // namespace
}  // namespace engine::physics::testing
