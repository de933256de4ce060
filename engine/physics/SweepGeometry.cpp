/*
 * Finds where a moving sphere first meets a sphere, box, capsule or cylinder centred on the
 * origin, so points must be given in the piece's own space. Closest returns the nearest surface
 * point, the outward normal and a signed distance that is negative inside. SphereOverlaps compares
 * that distance with the radius, and SphereSweep steps along the path by it. SegmentTouchesBox
 * stands apart as a plain slab test.
 */
#include "engine/physics/SweepGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

constexpr int kMaxSteps = 32;
constexpr float kTouching = 1e-5f;

// Any unit vector at right angles to `axis` (0, 1 or 2).
glm::vec3 Across(int axis) {
    glm::vec3 v(0.0f);
    v[(axis + 1) % 3] = 1.0f;
    return v;
}

// When p lies exactly on `nearest` there is no direction to normalise, so Across supplies one and
// the division by zero is avoided.
SurfacePoint OutsideOf(const glm::vec3& p, const glm::vec3& nearest, int axis) {
    const glm::vec3 away = p - nearest;
    const float d = glm::length(away);
    return {nearest, d > 0.0f ? away / d : Across(axis), d};
}

SurfacePoint ClosestOnSphere(float radius, const glm::vec3& p) {
    const float d = glm::length(p);
    const glm::vec3 n = d > 0.0f ? p / d : glm::vec3(0, 1, 0);
    return {n * radius, n, d - radius};
}

SurfacePoint ClosestOnBox(const glm::vec3& half, const glm::vec3& p) {
    const glm::vec3 q = glm::clamp(p, -half, half);
    if (q != p) return OutsideOf(p, q, 1);
    // Inside: out through the nearest face.
    int axis = 0;
    // With half (1, 2, 3) and p (0.5, -1.8, 0) the depths are 0.5, 0.2 and 3, so y wins: point
    // (0.5, -2, 0), normal (0, -1, 0), distance -0.2. A tie keeps the earlier axis.
    float depth = half.x - std::abs(p.x);
    for (int i = 1; i < 3; ++i)
        if (half[i] - std::abs(p[i]) < depth) {
            depth = half[i] - std::abs(p[i]);
            axis = i;
        }
    SurfacePoint s;
    s.point = p;
    s.point[axis] = p[axis] < 0.0f ? -half[axis] : half[axis];
    s.normal[axis] = p[axis] < 0.0f ? -1.0f : 1.0f;
    s.distance = -depth;
    return s;
}

SurfacePoint ClosestOnCapsule(float radius, float halfLength, int axis, const glm::vec3& p) {
    glm::vec3 spine(0.0f);
    // Clamping to the spine is what rounds the ends; halfLength therefore leaves out the caps, and
    // the full half extent is halfLength + radius.
    spine[axis] = std::clamp(p[axis], -halfLength, halfLength);
    SurfacePoint s = OutsideOf(p, spine, axis);
    s.point = spine + s.normal * radius;
    s.distance -= radius;
    return s;
}

SurfacePoint ClosestOnCylinder(float radius, float halfHeight, int axis, const glm::vec3& p) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const float rho = std::sqrt(p[u] * p[u] + p[v] * p[v]);
    const float h = p[axis];
    if (rho <= radius && std::abs(h) <= halfHeight) {
        SurfacePoint s;
        s.point = p;
        // Inside, the nearer of cap and side wins, and a tie goes to the cap. On the centre line
        // rho is 0, so the side case takes its normal from Across.
        if (halfHeight - std::abs(h) <= radius - rho) {
            s.point[axis] = h < 0.0f ? -halfHeight : halfHeight;
            s.normal[axis] = h < 0.0f ? -1.0f : 1.0f;
            s.distance = std::abs(h) - halfHeight;
        } else {
            s.normal = rho > 0.0f ? glm::vec3(0.0f) : Across(axis);
            if (rho > 0.0f) {
                s.normal[u] = p[u] / rho;
                s.normal[v] = p[v] / rho;
            }
            s.point[u] = s.normal[u] * radius;
            s.point[v] = s.normal[v] * radius;
            s.distance = rho - radius;
        }
        return s;
    }
    glm::vec3 q = p;
    // Pulling in to the side and then clamping the height lands on the side, a cap or the rim.
    // With radius 1 and halfHeight 1, a point at rho 4 and height 5 goes to the rim, 3 across and
    // 4 down, at distance 5.
    if (rho > radius) {
        q[u] *= radius / rho;
        q[v] *= radius / rho;
    }
    q[axis] = std::clamp(h, -halfHeight, halfHeight);
    return OutsideOf(p, q, axis);
}

}  // namespace

bool SegmentTouchesBox(const glm::vec3& origin, const glm::vec3& dir, float length,
                       const glm::vec3& lo, const glm::vec3& hi) {
    // Starting from 0 and length limits the test to the segment; each axis then narrows the
    // interval, and an empty one means a miss.
    float enter = 0.0f, leave = length;
    for (int i = 0; i < 3; ++i) {
        // Nearly parallel to this pair of faces, the segment cannot cross them usefully and
        // dividing would blow up, so the origin alone decides.
        if (std::abs(dir[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - origin[i]) / dir[i];
        float b = (hi[i] - origin[i]) / dir[i];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) return false;
    }
    return true;
}

SurfacePoint Closest(const PieceShape& shape, const glm::vec3& p) {
    switch (shape.kind) {
        case PieceShape::kSphere:
            return ClosestOnSphere(shape.size.x, p);
        case PieceShape::kBox:
            return ClosestOnBox(shape.size, p);
        case PieceShape::kCapsule:
            return ClosestOnCapsule(shape.size.x, shape.size.y, shape.axis, p);
        case PieceShape::kCylinder:
            return ClosestOnCylinder(shape.size.x, shape.size.y, shape.axis, p);
    }
    return {};
}

bool SphereOverlaps(const PieceShape& shape, const glm::vec3& centre, float radius,
                    SurfacePoint& at) {
    at = Closest(shape, centre);
    return at.distance <= radius;
}

bool SphereSweep(const PieceShape& shape, const glm::vec3& origin, const glm::vec3& dir,
                 float length, float radius, float& t, SurfacePoint& at) {
    t = 0.0f;
    for (int step = 0;; ++step) {
        at = Closest(shape, origin + dir * t);
        const float gap = at.distance - radius;
        if (gap <= kTouching) return true;
        // Only a sweep that grazes the piece takes this long, creeping up on a double root.
        if (step == kMaxSteps) return gap <= 1e-3f;
        // The slope of the distance along the sweep; not falling means it only grows.
        const float slope = glm::dot(at.normal, dir);
        if (slope >= 0.0f) return false;
        // A Newton step. These shapes are convex, so the distance along the line is too, and a
        // step from outside cannot jump past the first contact. For a piece of radius 1, a swept
        // radius of 0.5, origin (-5, 0, 0) and dir (1, 0, 0), the gap is 3.5 and the slope -1, so
        // t becomes 3.5 and the next pass finds a gap of 0. `dir` must be unit length for t to be
        // a distance.
        t -= gap / slope;
        if (t > length) return false;
    }
}

}  // namespace engine::physics
