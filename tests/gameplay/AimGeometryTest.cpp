/*
 * Checks the geometry that limits an aim and the answers each kind of hit target gives. The first
 * fixture builds one box with a spawn point and a no-aim radius, and its tests call the clamping
 * methods one at a time on points worked out by hand. The last test runs both limits together
 * through a real drag on the shared stage.
 */
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "engine/core/Engine.h"
#include "gameplay/trajectory/Hittables.h"
#include "gameplay/trajectory/PointBounds.h"

using namespace Gameplay;

namespace {

class AimGeometryTest : public ::testing::Test {
protected:
    AimGeometryTest() {
        engine::GameObject& spawn = scene.CreateObject("Spawn");
        spawn.transform().SetPosition({0, 1, 0});
        engine::GameObject& o = scene.CreateObject("Bounds");
        // The object is off while the component is added and filled and is switched on last, so
        // what the component works out on activation sees the box, spawn and radius.
        o.SetActive(false);
        bounds = &o.AddComponent<PointBounds>();
        // Centre and half sizes: the box runs from 10 - 8 = 2 to 18 in x and from -4 to 4 in z.
        bounds->bounds = {{10, 0, 0}, {8, 1, 4}};
        bounds->spawnPoint = &spawn.transform();
        bounds->minRadius = 3;
        o.SetActive(true);
    }
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("S");
    PointBounds* bounds;
};

TEST_F(AimGeometryTest, NoAimSphereSitsAtTheSpawnOnTheBoxHeight) {
    // The centre takes x and z from the spawn but its height from the box, so the spawn's y of 1
    // does not appear.
    EXPECT_EQ(bounds->minBounds.center, glm::vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(bounds->SphereRadius(), 3);
    EXPECT_FLOAT_EQ(bounds->AimPointX(), 3);
    EXPECT_FLOAT_EQ(bounds->MaxBoundsZ(), 4);
    EXPECT_FLOAT_EQ(bounds->MinBoundsX(), 2);
}

TEST_F(AimGeometryTest, ClampedPositionClampsXAndZButNeverY) {
    struct Case {
        glm::vec3 in, out;
    };
    // The first point is beyond the far x and near z sides, the second is inside, the third is
    // beyond the opposite two. The heights 50 and -7 lie well outside the box and still come back
    // unchanged.
    for (const Case& c : {Case{{30, 50, -9}, {18, 50, -4}}, Case{{5, -7, 1}, {5, -7, 1}},
                          Case{{-4, 0, 9}, {2, 0, 4}}})
        EXPECT_EQ(bounds->ClampedPosition(c.in), c.out);
}

TEST_F(AimGeometryTest, ClampMagnitudePushesPointsOutOfTheSphereOnly) {
    // This point is about 1.41 from the centre, so it is pushed out to about (2.12, 0, 2.12).
    const glm::vec3 inside = bounds->ClampMagnitude({1, 0, 1});
    EXPECT_NEAR(glm::length(inside), 3.0f, 1e-5f);
    EXPECT_NEAR(inside.x, inside.z, 1e-5f);  // same direction
    EXPECT_EQ(bounds->ClampMagnitude({5, 0, 0}), glm::vec3(5, 0, 0));
    EXPECT_EQ(bounds->ClampMagnitude({3, 0, 0}), glm::vec3(3, 0, 0));  // on the sphere
    // The centre itself has no direction to be pushed in, so only the resulting distance is
    // checked.
    EXPECT_NEAR(glm::length(bounds->ClampMagnitude({0, 0, 0})), 3.0f, 1e-5f);
}

TEST_F(AimGeometryTest, HittablesTellWhatTheArcRanInto) {
    engine::GameObject& aim = scene.CreateObject("Aim");
    aim.transform().SetPosition({2, 0.5f, 3});
    CupHittable& cup = scene.CreateObject("Cup").AddComponent<CupHittable>();
    cup.targetAimPoint = &aim.transform();
    // A cup answers with its aim point's x and y but keeps the z of the hit: (2, 0.5, 3) and (5,
    // 1, 7) give (2, 0.5, 7).
    EXPECT_EQ(cup.HitPosition({5, 1, 7}), glm::vec3(2, 0.5f, 7));
    TableHittable& table = scene.CreateObject("Table").AddComponent<TableHittable>();
    Obstacle& obstacle = scene.CreateObject("Wall").AddComponent<Obstacle>();
    const AbstractHittable* all[] = {&cup, &table, &obstacle};
    // Both lists follow the order of the array above: only the table has the path worked out
    // again, and only the obstacle destroys the ball.
    const bool recalc[] = {false, true, false}, destroy[] = {false, false, true};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(all[i]->ShouldRecalculateTrajectory(), recalc[i]);
        EXPECT_EQ(all[i]->ShouldDestroyBall(), destroy[i]);
    }
    EXPECT_EQ(table.HitPosition({5, 1, 7}), glm::vec3(5, 1, 7));
}

// The aim while dragging: kept inside the box first, then out of the no-aim
// sphere, so an aim behind the box lands on the sphere and not inside it.
class AimDragTest : public gameplay_testing::StageTest {};

TEST_F(AimDragTest, AnAimBehindTheBoxEndsOnTheNoAimSphere) {
    Start();
    Drag({-1.0f, 0.5f}, false);  // behind the spawn, where the box begins
    const glm::vec3 aim = marker->Position();
    EXPECT_NEAR(aim.x, bounds->MinBoundsX(), 1e-4f);
    EXPECT_NEAR(glm::distance(aim, bounds->minBounds.center), bounds->SphereRadius(), 1e-3f);
    Release();
}

}  // namespace
