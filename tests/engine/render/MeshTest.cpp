/*
 * Builds meshes with the shape factories and judges them from their vertices, indices, bounds and
 * ids alone, so no window or graphics context is needed. One shared helper checks what any
 * drawable mesh must satisfy, and the tests add exact counts and sizes for each shape. Where a
 * shape has several surfaces, its vertices are sorted by position and normal, because the mesh
 * doesn't label which surface a vertex belongs to. Bad arguments must end in
 * std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <stdexcept>

#include "engine/render/Mesh.h"

using engine::render::Mesh;
using engine::render::Vertex;

namespace {

// The index checks come first because the triangle loop reads m.indices in threes and uses them on
// m.vertices unchecked. A failed ASSERT leaves only this helper, so the calling test carries on.
void ExpectWellFormed(const Mesh& m, const char* name) {
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << name;
    for (const auto& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << name;
    // Front faces wind so that cross(b - a, c - a) points the way the normals do.
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const auto& a = m.vertices[m.indices[t]];
        const auto& b = m.vertices[m.indices[t + 1]];
        const auto& c = m.vertices[m.indices[t + 2]];
        // For a = (0,0,0), b = (0,0,1), c = (1,0,0) the cross product is (0,1,0), so that order
        // faces up. Swapping b and c would turn it down.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 0.0f) << name << ": degenerate triangle " << t / 3;
        // On a curved surface the three normals differ from each other and from the flat face, so
        // their sum stands in for the direction of the whole triangle.
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f)
            << name << " triangle " << t / 3;
    }
}

}  // namespace

TEST(MeshTest, ShapesHaveTheExpectedSizeBoundsAndOutwardFaces) {
    struct Case {
        const char* name;
        Mesh mesh;
        size_t vertices, triangles;
        glm::vec3 min, max;
        bool convex;  // every normal points away from the centre of the bounds
    };
    // The counts follow from the segments, with one extra column where a round shape closes. The
    // sphere has 8 segments and 4 bands: (8 + 1) * (4 + 1) = 45 vertices, and 8 + 2 * 16 + 8 = 48
    // triangles, since the bands at the poles have one triangle per segment instead of two.
    const Case cases[] = {
        {"box", Mesh::Box({2, 4, 6}), 24, 12, {-1, -2, -3}, {1, 2, 3}, true},
        {"sphere", Mesh::Sphere(2.0f, 8, 4), 45, 48, {-2, -2, -2}, {2, 2, 2}, true},
        {"cylinder",
         Mesh::Cylinder(0.5f, 2.0f, 8),
         2 * 9 + 2 * 9,
         4 * 8,
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         true},
        {"plane", Mesh::Plane(4, 2), 4, 2, {-2, 0, -1}, {2, 0, 1}, false},
        {"ring", Mesh::Ring(0.5f, 1.0f, 8), 2 * 9, 2 * 8, {-1, 0, -1}, {1, 0, 1}, false},
        {"cup",
         Mesh::Cup(0.3f, 0.5f, 0.05f, 8),
         6 * 9 + 2 * 9,
         8 * 8,
         {-0.3f, 0, -0.3f},
         {0.3f, 0.5f, 0.3f},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh.vertices.size(), c.vertices);
        EXPECT_EQ(c.mesh.TriangleCount(), c.triangles);
        // Round shapes reach their radius only on the axes their segments hit.
        for (int axis : {0, 1, 2}) {
            EXPECT_NEAR(c.mesh.bounds().min[axis], c.min[axis], 0.02f);
            EXPECT_NEAR(c.mesh.bounds().max[axis], c.max[axis], 0.02f);
        }
        ExpectWellFormed(c.mesh, c.name);
        // Flat shapes would fail this, as their normals are at right angles to every offset from
        // the centre and the dot product is 0. A cup would fail too, because its inner wall faces
        // the axis.
        if (c.convex) {
            for (const auto& v : c.mesh.vertices)
                EXPECT_GT(glm::dot(v.normal, v.position - c.mesh.bounds().Center()), 0.0f);
        }
    }
}

TEST(MeshTest, CupIsHollowWithItsFloorAsThickAsItsWall) {
    const float radius = 0.3f, height = 0.5f, wall = 0.05f;
    const Mesh cup = Mesh::Cup(radius, height, wall, 16);
    int inward = 0, floorTop = 0, underside = 0;
    for (const auto& v : cup.vertices) {
        const float r = glm::length(glm::vec2(v.position.x, v.position.z));
        const glm::vec2 horizontal(v.normal.x, v.normal.z);
        // The inner radius is 0.3 - 0.05 = 0.25. The edge of the floor has that radius too, so the
        // normal must also be horizontal for a vertex to count as wall.
        if (std::abs(r - (radius - wall)) < 1e-4f && glm::length(horizontal) > 0.99f) {
            // The inner wall faces the axis and stands on the floor, not on the ground.
            EXPECT_LT(glm::dot(horizontal, glm::vec2(v.position.x, v.position.z)), 0.0f);
            EXPECT_GE(v.position.y, wall - 1e-5f);
            ++inward;
        }
        if (std::abs(v.position.y - wall) < 1e-5f && v.normal.y > 0.99f) ++floorTop;
        if (std::abs(v.position.y) < 1e-5f && v.normal.y < -0.99f) ++underside;
    }
    // With 16 segments a wall ring has 17 vertices, and the inner wall has a lower and an upper
    // ring. Each floor disc is a centre plus 16 edge vertices.
    EXPECT_EQ(inward, 2 * 17);
    EXPECT_EQ(floorTop, 1 + 16);
    EXPECT_EQ(underside, 1 + 16);
}

// Limits are tested at equality as well, such as a ring whose two radii match. NaN needs its own
// cases because every ordered comparison with it is false, so a plain "size <= 0" check would let
// it through.
TEST(MeshTest, RejectsImpossibleShapes) {
    const std::function<void()> bad[] = {
        [] {
            Mesh::Box({0, 1, 1});
        },
        [] { Mesh::Sphere(-1.0f); },
        [] { Mesh::Sphere(1.0f, 2, 4); },
        [] { Mesh::Sphere(1.0f, 8, 1); },
        [] { Mesh::Cylinder(1.0f, std::nanf("")); },
        [] { Mesh::Plane(1.0f, 0.0f); },
        [] { Mesh::Ring(1.0f, 1.0f); },
        [] { Mesh::Ring(0.0f, 1.0f); },
        [] { Mesh::Cup(0.3f, 0.5f, 0.3f); },    // no room inside
        [] { Mesh::Cup(0.3f, 0.05f, 0.05f); },  // no wall above the floor
        [] { Mesh::Cup(0.3f, 0.5f, 0.0f); },
        [] {
            Mesh::Box({1, 1, 1}, -0.5f);
        },
        [] { Mesh::Plane(1.0f, 1.0f, std::nanf("")); },
    };
    for (size_t i = 0; i < std::size(bad); ++i) EXPECT_THROW(bad[i](), std::invalid_argument) << i;
}

// The largest texture coordinate on each face that faces `normal`.
glm::vec2 UvSpan(const Mesh& mesh, const glm::vec3& normal) {
    // The maximum is taken per component, so u and v may come from different vertices. If no
    // vertex has the normal the span stays (0, 0), which fails every case below.
    glm::vec2 span(0.0f);
    for (const Vertex& v : mesh.vertices)
        if (glm::distance(v.normal, normal) < 1e-4f) span = glm::max(span, v.uv);
    return span;
}

TEST(MeshTest, ATextureRepeatsPerWorldUnitWhenAskedAndSpansEachFaceOnceOtherwise) {
    struct Case {
        Mesh mesh;
        glm::vec3 normal;
        glm::vec2 span;
    };
    // Without a scale each face spans 0 to 1. With one, the span is size times scale: at 0.25 the
    // 24 by 8 top gives 6 along x and 2 along z.
    const Case cases[] = {
        {Mesh::Box({24, 0.5f, 8}), {0, 1, 0}, {1, 1}},
        {Mesh::Box({24, 0.5f, 8}, 0.25f), {0, 1, 0}, {2, 6}},        // top: z then x
        {Mesh::Box({24, 0.5f, 8}, 0.25f), {0, 0, -1}, {6, 0.125f}},  // side: x then y
        {Mesh::Box({24, 0.5f, 8}, 0.25f), {-1, 0, 0}, {0.125f, 2}},  // end: y then z
        {Mesh::Plane(200, 100), {0, 1, 0}, {1, 1}},
        {Mesh::Plane(200, 100, 0.1f), {0, 1, 0}, {20, 10}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const glm::vec2 span = UvSpan(cases[i].mesh, cases[i].normal);
        EXPECT_NEAR(span.x, cases[i].span.x, 1e-4f) << i;
        EXPECT_NEAR(span.y, cases[i].span.y, 1e-4f) << i;
    }
}

TEST(MeshTest, CopiesAreNewMeshesToTheGpuCache) {
    const Mesh a = Mesh::Box();
    Mesh b = a;
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_EQ(b.vertices.size(), a.vertices.size());
    Mesh c;
    // Assignment replaces the contents of c, so its old id must not survive, or a cache keyed by
    // id would go on serving the old shape.
    const uint64_t before = c.Id();
    c = a;
    EXPECT_NE(c.Id(), before);
    EXPECT_NE(c.Id(), a.Id());
}

TEST(MeshTest, PartyCupTapersUpToARolledLipWithItsWallsFacingTheRightWay) {
    const float top = 0.8f, bottom = 0.6f, height = 1.4f, wall = 0.05f, lip = 0.04f;
    const int segments = 16, lipSides = 8;
    const Mesh cup = Mesh::PartyCup(top, bottom, height, wall, lip, segments);
    const size_t ring = segments + 1;
    // Outer and inner wall, floor and underside, and the lip's rings.
    EXPECT_EQ(cup.vertices.size(), 4 * ring + 2 * ring + (lipSides + 1) * ring);
    // That is 6 * 16 = 96 triangles for the two walls, floor and underside, plus 2 * 8 * 16 = 256
    // for the lip.
    EXPECT_EQ(cup.TriangleCount(), size_t{6 * segments + 2 * lipSides * segments});
    ExpectWellFormed(cup, "party cup");
    EXPECT_NEAR(cup.bounds().min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(cup.bounds().max.y, height, 1e-5f);

    float bottomOuter = 0.0f, topOuter = 0.0f, wallTop = 0.0f;
    int outerWall = 0, innerWall = 0;
    for (const auto& v : cup.vertices) {
        const glm::vec2 radial(v.position.x, v.position.z);
        const glm::vec2 normalRadial(v.normal.x, v.normal.z);
        const float r = glm::length(radial);
        // The walls lean: their normals have a downward part.
        if (v.normal.y < -1e-3f && v.normal.y > -0.5f && glm::dot(normalRadial, radial) > 0.0f) {
            ++outerWall;
            if (v.position.y < 1e-5f) bottomOuter = std::max(bottomOuter, r);
            // The comma keeps both assignments under the one if, so wallTop is taken only from the
            // upper ring of the outer wall.
            if (v.position.y > 0.5f) topOuter = std::max(topOuter, r), wallTop = v.position.y;
        }
        // Parts of the lip can also lean towards the axis, so the inner wall is further limited to
        // a radius of 0.75 and a height of 1.36, each with a small tolerance.
        if (v.normal.y > 1e-3f && v.normal.y < 0.5f && glm::dot(normalRadial, radial) < 0.0f &&
            r < top - wall + 1e-4f && v.position.y < height - lip + 1e-4f)
            ++innerWall;
    }
    EXPECT_EQ(outerWall, 2 * static_cast<int>(ring));
    EXPECT_EQ(innerWall, 2 * static_cast<int>(ring));
    EXPECT_NEAR(bottomOuter, bottom, 1e-4f);
    EXPECT_NEAR(topOuter, top, 1e-4f);
    EXPECT_GT(topOuter, bottomOuter);
    // The lip rises above the wall and rolls out past it.
    EXPECT_GT(cup.bounds().max.y, wallTop + lip * 0.9f);
    // The outer wall reaches no further than 0.8, so anything wider has to be the lip.
    EXPECT_GT(cup.bounds().max.x, top);

    // The factories are wrapped in functions so that the throw happens inside EXPECT_THROW and not
    // while the list is being built.
    for (auto make : std::initializer_list<std::function<Mesh()>>{
             [] { return Mesh::PartyCup(0.5f, 0.6f, 1.0f, 0.05f, 0.04f); },  // wider at the bottom
             [] { return Mesh::PartyCup(0.5f, 0.4f, 1.0f, 0.5f, 0.3f); },    // wall too thick
             [] {
                 return Mesh::PartyCup(0.5f, 0.4f, 1.0f, 0.05f, 0.02f);
             },  // lip thinner than wall
             [] { return Mesh::PartyCup(0.5f, 0.4f, 0.1f, 0.05f, 0.04f); }})  // lip taller than cup
        EXPECT_THROW(make(), std::invalid_argument);
}
