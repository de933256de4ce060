#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <memory>
#include <random>

#include "engine/physics/BulletObjects.h"
#include "engine/physics/SweepGeometry.h"

namespace engine::physics {
namespace {

// The same piece as a Bullet shape with no rounding margin.
std::unique_ptr<btConvexShape> BulletShape(const PieceShape& s) {
    switch (s.kind) {
        case PieceShape::kSphere:
            return std::make_unique<btSphereShape>(s.size.x);
        case PieceShape::kBox: {
            auto box = std::make_unique<btBoxShape>(ToBt(s.size));
            box->setMargin(0);
            return box;
        }
        case PieceShape::kCapsule:
            return std::make_unique<btCapsuleShape>(s.size.x, 2 * s.size.y);
        case PieceShape::kCylinder: {
            auto c = std::make_unique<btCylinderShape>(btVector3(s.size.x, s.size.y, s.size.x));
            c->setMargin(0);
            return c;
        }
    }
    return nullptr;
}

// Least distance from the sweep's centre line to the piece, found by sampling.
float ClosestApproach(const PieceShape& s, glm::vec3 o, glm::vec3 d, float length) {
    float best = 1e9f;
    for (int i = 0; i <= 20000; ++i)
        best = std::min(best, Closest(s, o + d * (length * i / 20000)).distance);
    return best;
}

TEST(SweepGeometry, AgreesWithBulletsConvexCastOnRandomSweeps) {
    const PieceShape shapes[] = {
        {PieceShape::kSphere, {0.5f, 0, 0}},        {PieceShape::kBox, {0.3f, 0.5f, 0.02f}},
        {PieceShape::kCapsule, {0.3f, 0.4f, 0}},    {PieceShape::kCylinder, {0.48f, 0.02f, 0}},
        {PieceShape::kCylinder, {0.25f, 0.75f, 0}},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (const PieceShape& shape : shapes) {
        const auto bullet = BulletShape(shape);
        int hits = 0, sweeps = 0;
        for (int i = 0; i < 400; ++i) {
            const float radius = 0.05f + 0.3f * std::abs(unit(random));
            const glm::vec3 origin =
                glm::normalize(glm::vec3(unit(random), unit(random), unit(random))) * 2.0f;
            const glm::vec3 aim = glm::vec3(unit(random), unit(random), unit(random)) * 0.6f;
            const glm::vec3 dir = glm::normalize(aim - origin);
            const float length = 4.0f;
            SurfacePoint at;
            if (SphereOverlaps(shape, origin, radius, at)) continue;
            ++sweeps;
            float t = 0;
            const bool ours = SphereSweep(shape, origin, dir, length, radius, t, at);

            btSphereShape ball(radius);
            btVoronoiSimplexSolver simplex;
            btGjkEpaPenetrationDepthSolver epa;
            btContinuousConvexCollision cast(&ball, bullet.get(), &simplex, &epa);
            btConvexCast::CastResult result;
            const btTransform id = btTransform::getIdentity();
            const bool theirs = cast.calcTimeOfImpact(
                btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                btTransform(btQuaternion::getIdentity(), ToBt(origin + dir * length)), id, id,
                result);
            if (ours != theirs) {
                // Only a sweep that just grazes the piece may go either way.
                EXPECT_NEAR(ClosestApproach(shape, origin, dir, length), radius, 2e-3f)
                    << "shape " << int(shape.kind) << " sweep " << i;
                continue;
            }
            if (!ours) continue;
            ++hits;
            // Bullet's cast stops within about a centimetre; ours touches exactly there
            // and not before (the distance is convex along the sweep).
            EXPECT_NEAR(t, result.m_fraction * length, 2e-2f)
                << "shape " << int(shape.kind) << " sweep " << i;
            EXPECT_NEAR(Closest(shape, origin + dir * t).distance, radius, 1e-4f);
            if (t > 1e-3f) {
                EXPECT_GT(Closest(shape, origin + dir * (t - 1e-3f)).distance, radius);
            }
            // The reported point is on the surface, one radius from the centre there.
            EXPECT_NEAR(glm::length(origin + dir * t - at.point), radius, 1e-4f);
            EXPECT_NEAR(Closest(shape, at.point + at.normal * 1e-3f).distance, 1e-3f, 1e-4f);
            if (shape.kind == PieceShape::kSphere) {
                // Against a sphere the answer is the nearer root of |o + t d| = R + r.
                const float b = glm::dot(origin, dir);
                const float c = glm::dot(origin, origin) - std::pow(shape.size.x + radius, 2.0f);
                EXPECT_NEAR(t, -b - std::sqrt(b * b - c), 1e-4f);
            }
        }
        EXPECT_GT(hits, sweeps / 4) << "shape " << int(shape.kind);  // the table is not all misses
    }
}

TEST(SweepGeometry, OverlapReportsTheNearestSurfaceEvenFromInside) {
    const PieceShape box{PieceShape::kBox, {1, 0.5f, 1}};
    SurfacePoint at;
    ASSERT_TRUE(SphereOverlaps(box, {0.2f, 0.3f, 0}, 0.1f, at));
    EXPECT_EQ(at.point, glm::vec3(0.2f, 0.5f, 0));
    EXPECT_EQ(at.normal, glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(at.distance, -0.2f);
    EXPECT_TRUE(SphereOverlaps(box, {0, 0.75f, 0}, 0.25f, at));  // just touching
    EXPECT_FALSE(SphereOverlaps(box, {0, 0.76f, 0}, 0.25f, at));
}

}  // namespace
}  // namespace engine::physics
