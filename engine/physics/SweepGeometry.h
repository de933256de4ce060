#pragma once
// Exact overlap and sweep tests of a sphere against the convex pieces that
// colliders are made of, each in the piece's own frame. The queries use them
// instead of Bullet's convexSweepTest, whose iterative casts cost about a
// microsecond per piece: on the same stage-sized worlds (bench_physics) one
// of our sweeps costs about a quarter of Bullet's in open air, a fifth into a
// cup and a third over a whole previewed arc, and the arc preview sweeps a
// hundred times per drag event.
//
// A sweep finds the first root of f(t) = distance(origin + t * dir) - radius.
// The distance to a convex shape is convex along a line, so Newton steps from
// t = 0 never pass the root and converge fast (in one step on a flat face),
// and a step that stops going down proves a miss.
#include <cstdint>

#include <glm/glm.hpp>

namespace engine::physics {

struct PieceShape {
    enum Kind : uint8_t { kSphere, kBox, kCapsule, kCylinder };
    Kind kind = kSphere;
    // Sphere: x = radius. Box: half extents. Capsule: x = radius, y = half the
    // straight part. Cylinder: x = radius, y = half height.
    glm::vec3 size{0.0f};
    int axis = 1;  // of a capsule or cylinder
};

struct SurfacePoint {
    glm::vec3 point{0.0f};   // nearest point on the surface
    glm::vec3 normal{0.0f};  // outward there, toward the query point when outside
    float distance = 0.0f;   // from the query point; below 0 inside
};

SurfacePoint Closest(const PieceShape& shape, const glm::vec3& p);

// True when the segment from `origin` along the unit vector `dir` for `length`
// meets the box [lo, hi]: the quick test before the exact ones.
bool SegmentTouchesBox(const glm::vec3& origin, const glm::vec3& dir, float length,
                       const glm::vec3& lo, const glm::vec3& hi);

// True when a sphere at `centre` touches or overlaps the piece.
bool SphereOverlaps(const PieceShape& shape, const glm::vec3& centre, float radius,
                    SurfacePoint& at);

// True when a sphere that starts clear of the piece touches it moving from
// `origin` along the unit vector `dir` within `length`; `t` is the distance
// moved, `at` the touching point on the piece.
bool SphereSweep(const PieceShape& shape, const glm::vec3& origin, const glm::vec3& dir,
                 float length, float radius, float& t, SurfacePoint& at);

}  // namespace engine::physics
