/*
 * Checks the guide drawn during a drag against the path the launcher previews. Each test sets up
 * the table, starts the stage and holds a drag with AimAt(..., false), then reads the guide's
 * visible dots and rings; Release or a plain AimAt ends the drag. Expected positions come from the
 * launcher's hit points and from arcs recalculated with the launcher's settings, so the guide is
 * held to what the launcher would do.
 */
#include <algorithm>
#include <limits>

#include "StageFixture.h"
#include "engine/physics/CylinderCollider.h"
#include "gameplay/throwing/AimGuide.h"

namespace gameplay_testing {
namespace {

// Height of the drink's surface above the cup's position; the rings in cups are expected here.
constexpr float kDrinkTop = 0.72f;
// How far a dot may lie from the recalculated arc, which is made of straight pieces.
constexpr float kOnArc = 0.02f;

// The guide beside the launcher, and cups with a drink surface the ball lands on.
class AimGuideTest : public StageTest {
protected:
    AimGuideTest() {
        engine::GameObject& o = Make(scene, "AimGuide", &launcherComponent->transform(), {0, 0, 0});
        guide = &o.AddComponent<AimGuide>();
        guide->ballController = launcherComponent;
    }

    // Adds a thin cylinder inside an ordinary cup. Its centre is at 0.72 - 0.02 = 0.70 and it is
    // 0.04 high, so it spans 0.68 to 0.72 and its top is at kDrinkTop.
    Cup& AddCupWithDrink(glm::vec3 position) {
        Cup& cup = AddCup(position);
        engine::GameObject& drink =
            Make(scene, "Drink", &cup.transform(), position + glm::vec3(0, kDrinkTop - 0.02f, 0),
                 Layers::Cups);
        auto& surface = drink.AddComponent<phys::CylinderCollider>();
        surface.radius = 0.45f;
        surface.height = 0.04f;
        // The drink shares the cup's aim point, so an arc that meets the drink snaps to the same
        // place as one that meets the cup.
        drink.AddComponent<CupHittable>().targetAimPoint =
            cup.gameObject().GetComponent<CupHittable>()->targetAimPoint;
        return cup;
    }

    // The arc the launcher previews from `from` to `to`.
    std::vector<glm::vec3> Arc(glm::vec3 from, glm::vec3 to) const {
        std::vector<glm::vec3> points;
        Trajectory::CalculateTrajectory(points, from, to, settings.ThrowAngleCoefficient,
                                        Trajectory::SmoothSteps);
        return points;
    }

    // Shortest distance from p to a path of straight pieces, taking the nearest point of each
    // piece in turn. A path of fewer than two points gives the largest float, so a check against
    // it fails instead of passing by accident.
    static float DistanceToPath(glm::vec3 p, const std::vector<glm::vec3>& path) {
        float best = std::numeric_limits<float>::max();
        for (size_t i = 1; i < path.size(); ++i) {
            const glm::vec3 a = path[i - 1], ab = path[i] - a;
            const float len2 = glm::dot(ab, ab);
            // t is how far along the piece the nearest point lies, held to 0..1 so that it stays
            // between the two ends. Two equal points make len2 zero, and t = 0 then avoids
            // dividing by it.
            const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, glm::distance(p, a + t * ab));
        }
        return best;
    }

    AimGuide* guide = nullptr;
};

TEST_F(AimGuideTest, AimedAtACupTheDotsFollowTheArcUpToTheCupAndTheRingLiesOnTheDrink) {
    const glm::vec3 cupAt{8, 0, 0};
    AddCupWithDrink(cupAt);
    Start();
    const glm::vec3 ball = launcherComponent->ActiveBall()->transform().Position();
    // Aimed 0.2 to the side of the cup's middle, so that snapping onto the cup is a real change
    // and not where the aim already was.
    AimAt({8, 0, 0.2f}, false);
    ASSERT_EQ(launcherComponent->HitPoints().size(), 1u);
    const glm::vec3 snapped = launcherComponent->HitPoints().front()->Position();
    ASSERT_NEAR(snapped.y, kCupAimHeight, 1e-4f);  // the launcher snapped onto the cup

    ASSERT_TRUE(guide->Shown());
    EXPECT_FALSE(guide->Cancelled());
    // The arc runs to the aimed point at marker height, z = 0.2 included, and not to the snapped
    // point: the dots follow the preview before the snap.
    const auto arc = Arc(ball, {8, kMarkerHeight, 0.2f});
    const auto dots = guide->ShownDots();
    // Requiring a fair number of dots keeps the loop below from passing on an empty or nearly
    // empty guide.
    ASSERT_GE(dots.size(), 10u);
    for (const engine::Transform* dot : dots) {
        EXPECT_LT(DistanceToPath(dot->Position(), arc), kOnArc) << dot->Position().x;
        // Nothing past the cup's near wall, where the preview first ran into it.
        EXPECT_LT(dot->Position().x, cupAt.x);
    }
    EXPECT_GT(dots.back()->Position().x, cupAt.x - 2.0f);  // and they reach it

    const auto rings = guide->ShownRings();
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_NEAR(rings[0]->Position().x, snapped.x, 1e-4f);
    EXPECT_NEAR(rings[0]->Position().z, snapped.z, 1e-4f);
    // The snapped point sits at the cup's aim height, so the ring's height is checked against the
    // drink instead.
    EXPECT_NEAR(rings[0]->Position().y, kDrinkTop, 0.05f);
}

TEST_F(AimGuideTest, WithABouncePlannedTheRingIsOnTheTableAndTheBounceArcHasDots) {
    AddCupWithDrink({8, 0, 0});
    Start();
    AimAt({4, 0, 0}, false);  // mirrored about (4, 0, 0): the bounce lands in the cup
    const auto& points = launcherComponent->HitPoints();
    // Two hit points mean a bounce: the first is on the table and the second is where the ball
    // comes down. From a ball at x = 0, a bounce at 4 lands at 2 * 4 - 0 = 8.
    ASSERT_EQ(points.size(), 2u);
    const glm::vec3 bounce = points[0]->Position();
    const glm::vec3 landing = points[1]->Position();
    ASSERT_NEAR(landing.y, kCupAimHeight, 1e-4f);

    const auto rings = guide->ShownRings();
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_NEAR(rings[0]->Position().x, bounce.x, 1e-4f);
    EXPECT_NEAR(rings[0]->Position().y, 0.0f, 0.05f);  // on the table's top
    EXPECT_NEAR(rings[1]->Position().y, kDrinkTop, 0.05f);

    const auto bounceArc = Arc(bounce, {8, kMarkerHeight, 0});
    int onBounceArc = 0;
    // Dots within half a unit of the bounce are left out, since there the incoming arc and the
    // bounce arc lie close together and a dot may belong to either.
    for (const engine::Transform* dot : guide->ShownDots())
        if (dot->Position().x > bounce.x + 0.5f) {
            EXPECT_LT(DistanceToPath(dot->Position(), bounceArc), kOnArc);
            ++onBounceArc;
        }
    // The count makes sure that the second arc was really drawn, as the loop alone would pass with
    // no dots beyond the bounce.
    EXPECT_GE(onBounceArc, 5);
}

TEST_F(AimGuideTest, AnArcIntoAnObstacleEndsThereAndShowsNoLandingRing) {
    AddObstacle({5, 5, 0}, {0.5f, 10, 4});
    Start();
    AimAt({8, 0, 0}, false);
    ASSERT_TRUE(guide->Shown());
    // An obstacle destroys the ball, so there is no landing to mark, yet the dots up to it still
    // show.
    EXPECT_TRUE(guide->ShownRings().empty());
    ASSERT_FALSE(guide->ShownDots().empty());
    for (const engine::Transform* dot : guide->ShownDots()) EXPECT_LT(dot->Position().x, 5.0f);
}

TEST_F(AimGuideTest, ABounceMirroredPastTheTablesEdgeRingsOnlyTheTable) {
    Start();
    AimAt({14, 0, 0}, false);  // the bounce point, x = 28, lies past the far edge at 22
    // The launcher still reports both points; only the guide leaves out the second, which has no
    // table under it.
    ASSERT_EQ(launcherComponent->HitPoints().size(), 2u);
    const auto rings = guide->ShownRings();
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_NEAR(rings[0]->Position().x, 14.0f, 1e-3f);
}

TEST_F(AimGuideTest, NoDragNoGuideAndDraggingBackToTheBallGreysItUntilReleaseHidesIt) {
    AddCupWithDrink({8, 0, 0});
    Start();
    EXPECT_FALSE(guide->Shown());
    EXPECT_TRUE(guide->ShownDots().empty());

    // Back to within three units of the ball: the release would throw nothing.
    AimAt({8, 0, 0}, false);
    AimAt({2.5f, 0, 0}, false);
    EXPECT_TRUE(guide->Shown());
    EXPECT_TRUE(guide->Cancelled());
    // Greying is not final: moving away from the ball again within the same drag brings the guide
    // back to normal.
    AimAt({8, 0, 0}, false);
    EXPECT_FALSE(guide->Cancelled());
    AimAt({2.5f, 0, 0}, false);
    Release();
    EXPECT_TRUE(launcherComponent->InputEnabled());  // nothing was thrown
    EXPECT_FALSE(guide->Shown());
    EXPECT_TRUE(guide->ShownDots().empty());
    EXPECT_TRUE(guide->ShownRings().empty());

    // Every drag reused the parts made once.
    EXPECT_EQ(guide->transform().ChildCount(),
              static_cast<size_t>(AimGuide::kDotPool + AimGuide::kRingPool));

    AimAt({8, 0, 0});  // a real throw
    // Input stays off after a throw until the next ball is ready, which is the state the following
    // drag needs.
    EXPECT_FALSE(launcherComponent->InputEnabled());
    EXPECT_FALSE(guide->Shown());
    // Dragging while the next ball reloads previews nothing, so nothing shows.
    AimAt({6, 0, 0}, false);
    EXPECT_FALSE(guide->Shown());
    Release();
}

// The visible dots must all carry the guide's own layer, so that a camera can show the guide
// without the debug spheres.
TEST_F(AimGuideTest, TheGuideIsDrawnOnALayerApartFromTheDebugSpheres) {
    Start();
    AimAt({8, 0, 0}, false);
    EXPECT_NE(guide->Layer(), Layers::AimSpheres);
    for (const engine::Transform* part : guide->ShownDots())
        EXPECT_EQ(part->gameObject().Layer(), guide->Layer());
}

}  // namespace
}  // namespace gameplay_testing
