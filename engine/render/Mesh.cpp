/*
 * Builds the basic shapes as indexed triangles and gives each mesh an identity that caches can key
 * on. A generator checks its sizes, adds vertices and faces through a Builder tied to the new
 * mesh, and finishes by working out the bounds. Vertices are shared only within a smooth surface;
 * where two surfaces meet at an edge each has its own, so the normals there stay distinct. Sizes
 * that make no sense throw std::invalid_argument before any geometry is made.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

namespace engine::render {
namespace {

// Relaxed order is enough: the ids only have to differ, and no other data is published through the
// counter.
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Adds vertices and triangles, winding each triangle so that its face normal
// agrees with its vertex normals: generators then only have to get normals right.
struct Builder {
    // A reference, so the mesh must outlive the builder.
    Mesh& mesh;

    uint32_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        mesh.vertices.push_back(Vertex{p, n, uv});
        return static_cast<uint32_t>(mesh.vertices.size() - 1);
    }
    // With a (0,0,0), b (1,0,0), c (0,0,1) and normals up, the cross product is (0,-1,0); the dot
    // is negative, so b and c swap and the face looks up. The indices must already exist in the
    // mesh.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vertex& va = mesh.vertices[a];
        const Vertex& vb = mesh.vertices[b];
        const Vertex& vc = mesh.vertices[c];
        const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    // The corners must follow each other round the edge, since the split runs along the diagonal
    // from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A strip of quads between two rings of `segments + 1` vertices each.
    void Band(uint32_t ringA, uint32_t ringB, int segments) {
        // No wrap-around is needed, because each ring ends with a second copy of its first point.
        // With 8 segments the last quad joins vertices 7 and 8.
        for (int s = 0; s < segments; ++s) {
            const uint32_t i = static_cast<uint32_t>(s);
            Quad(ringA + i, ringA + i + 1, ringB + i + 1, ringB + i);
        }
    }
    // A ring of `segments + 1` vertices around the y axis at height y.
    uint32_t Ring(float radius, float y, int segments, float normalSign, float v) {
        // A sign of 1 points the normals away from the axis, -1 towards it.
        return SlopedRing(radius, y, segments, {normalSign, 0.0f}, v);
    }
    // A ring whose normals lean: `normal` is (outward, up), unit length.
    uint32_t SlopedRing(float radius, float y, int segments, const glm::vec2& normal, float v) {
        const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        // The extra step puts a vertex at the starting point again but with u = 1. Without it the
        // last quad would run its texture backwards from near 1 to 0.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float a = u * glm::two_pi<float>();
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            Add(dir * radius + glm::vec3(0.0f, y, 0.0f),
                dir * normal.x + glm::vec3(0.0f, normal.y, 0.0f), {u, v});
        }
        return first;
    }
    // A flat ring of `segments + 1` vertices in the plane y with one normal.
    uint32_t FlatRing(float radius, float y, int segments, const glm::vec3& normal) {
        const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
        // Has the same vertex count as the other rings, so Band() can join two of them.
        for (int s = 0; s <= segments; ++s) {
            const float a = static_cast<float>(s) / segments * glm::two_pi<float>();
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            Add(dir * radius + glm::vec3(0.0f, y, 0.0f), normal,
                {0.5f + 0.5f * dir.x, 0.5f + 0.5f * dir.z});
        }
        return first;
    }
    // A disc: a centre and a fan of `segments` triangles.
    void Disc(float radius, float y, int segments, const glm::vec3& normal) {
        // The centre comes before the rim, so `ring` has to be read after it is added.
        const uint32_t centre = Add({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
        const uint32_t ring = static_cast<uint32_t>(mesh.vertices.size());
        for (int s = 0; s < segments; ++s) {
            const float a = static_cast<float>(s) / segments * glm::two_pi<float>();
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            // The rim maps to a circle of radius 0.5 round the image's middle: angle 0 lands on
            // (1, 0.5).
            Add(dir * radius + glm::vec3(0.0f, y, 0.0f), normal,
                {0.5f + 0.5f * dir.x, 0.5f + 0.5f * dir.z});
        }
        for (int s = 0; s < segments; ++s) {
            const uint32_t i = static_cast<uint32_t>(s);
            // The rim has no repeated vertex, so the last triangle wraps to the first: with 8
            // segments, s = 7 gives j = 0.
            const uint32_t j = static_cast<uint32_t>((s + 1) % segments);
            Triangle(centre, ring + i, ring + j);
        }
    }
};

void RequireSegments(int segments, int minimum) {
    if (segments < minimum) throw std::invalid_argument("Too few mesh segments");
}

void RequirePositive(float v) {
    // Written as a negated test so that NaN fails too; infinity is caught by the second half.
    if (!(v > 0.0f) || !std::isfinite(v))
        throw std::invalid_argument("Mesh sizes must be positive");
}

void RequireUvScale(float uvPerUnit) {
    // Zero is allowed and means the texture is stretched once over the face.
    if (!(uvPerUnit >= 0.0f) || !std::isfinite(uvPerUnit))
        throw std::invalid_argument("A texture's repeats per unit must be 0 or more");
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// Geometry, version and bounds are copied but the id is new, so later edits to either mesh cannot
// be confused in a cache keyed on id and version.
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices),
      indices(other.indices),
      version(other.version),
      id_(NextMeshId()),
      bounds_(other.bounds_) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    vertices = other.vertices;
    indices = other.indices;
    version = other.version;
    bounds_ = other.bounds_;
    // The old id may already be cached with the same version number, which would hide the new
    // geometry. Self-assignment returns earlier and keeps its id.
    id_ = NextMeshId();
    return *this;
}

// Call after moving vertices, as nothing here updates the bounds by itself. An empty mesh gets
// default bounds.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starts from a real vertex, so no other point is drawn into the box.
    bounds_ = Bounds{vertices[0].position, vertices[0].position};
    for (const Vertex& v : vertices) bounds_.Encapsulate(v.position);
}

// Centred on the origin, with four vertices per face, 24 in all, so each face has flat normals and
// its own texture corners.
Mesh Mesh::Box(const glm::vec3& size, float uvPerUnit) {
    RequirePositive(size.x);
    RequirePositive(size.y);
    RequirePositive(size.z);
    RequireUvScale(uvPerUnit);
    Mesh m;
    Builder b{m};
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n(0.0f), u(0.0f), v(0.0f);
            // The face looks along `axis`, and the next two axes, wrapping past z, span it: for y
            // they are z and x.
            n[axis] = sign;
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            // For size (2, 4, 6) the +x face is centred at (1, 0, 0), with du (0, 2, 0) and dv (0,
            // 0, 3).
            const glm::vec3 c = n * h;
            const glm::vec3 du = u * h, dv = v * h;
            // At 0.5 repeats per unit, that same face spans 4 by 6 units and gets 2 by 3 repeats.
            const glm::vec2 span =
                uvPerUnit > 0.0f ? glm::vec2(size[(axis + 1) % 3], size[(axis + 2) % 3]) * uvPerUnit
                                 : glm::vec2(1.0f);
            const uint32_t first = b.Add(c - du - dv, n, {0, 0});
            b.Add(c + du - dv, n, {span.x, 0});
            b.Add(c + du + dv, n, span);
            b.Add(c - du + dv, n, {0, span.y});
            b.Quad(first, first + 1, first + 2, first + 3);
        }
    m.RecalculateBounds();
    return m;
}

// A grid of rings + 1 rows by segments + 1 columns, from the top pole down. Each pole is a whole
// row of vertices at one point, differing in u.
Mesh Mesh::Sphere(float radius, int segments, int rings) {
    RequirePositive(radius);
    RequireSegments(segments, 3);
    RequireSegments(rings, 2);
    Mesh m;
    Builder b{m};
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float theta = v * glm::pi<float>();
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float phi = u * glm::two_pi<float>();
            // This is a unit vector from the centre, so it serves as the normal and, scaled, as
            // the position.
            const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi));
            b.Add(n * radius, n, {u, v});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // `a` is on the upper row and `c` right below it: with 8 segments the stride is 9, so
            // r = 1, s = 2 gives 11 and 20.
            const uint32_t a = static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            const uint32_t c = a + stride;
            // The bands touching a pole have one real triangle per segment.
            if (r != 0) b.Triangle(a, a + 1, c);
            // Leaving out the flat triangles at both poles gives 2 * segments * (rings - 1): 48
            // for 8 segments and 4 rings.
            if (r != rings - 1) b.Triangle(a + 1, c + 1, c);
        }
    m.RecalculateBounds();
    return m;
}

// Centred on the origin, with its axis along y. The caps add their own vertices, because the
// wall's normals point sideways.
Mesh Mesh::Cylinder(float radius, float height, int segments) {
    RequirePositive(radius);
    RequirePositive(height);
    RequireSegments(segments, 3);
    Mesh m;
    Builder b{m};
    const float h = height * 0.5f;
    const uint32_t bottom = b.Ring(radius, -h, segments, 1.0f, 0.0f);
    const uint32_t top = b.Ring(radius, h, segments, 1.0f, 1.0f);
    b.Band(bottom, top, segments);
    b.Disc(radius, h, segments, {0, 1, 0});
    b.Disc(radius, -h, segments, {0, -1, 0});
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Plane(float width, float depth, float uvPerUnit) {
    RequirePositive(width);
    RequirePositive(depth);
    RequireUvScale(uvPerUnit);
    Mesh m;
    Builder b{m};
    const float x = width * 0.5f, z = depth * 0.5f;
    const glm::vec3 up(0, 1, 0);
    const glm::vec2 span = uvPerUnit > 0.0f ? glm::vec2(width, depth) * uvPerUnit : glm::vec2(1.0f);
    // v falls as z grows, so the image's v = 0 edge lies at +z. A 4 by 2 plane at 0.5 repeats per
    // unit spans (2, 1).
    const uint32_t first = b.Add({-x, 0, -z}, up, {0, span.y});
    b.Add({x, 0, -z}, up, span);
    b.Add({x, 0, z}, up, {span.x, 0});
    b.Add({-x, 0, z}, up, {0, 0});
    b.Quad(first, first + 1, first + 2, first + 3);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Ring(float innerRadius, float outerRadius, int segments) {
    RequirePositive(innerRadius);
    RequirePositive(outerRadius);
    RequireSegments(segments, 3);
    if (!(outerRadius > innerRadius))
        throw std::invalid_argument("A ring's outer radius must exceed its inner one");
    Mesh m;
    Builder b{m};
    const glm::vec3 up(0, 1, 0);
    // C++ may evaluate the two ring arguments in either order. The result holds anyway, since
    // Band() works from the returned indices and Triangle() settles the winding.
    b.Band(b.FlatRing(innerRadius, 0.0f, segments, up), b.FlatRing(outerRadius, 0.0f, segments, up),
           segments);
    m.RecalculateBounds();
    return m;
}

// Stands on y = 0 and rises to `height`, unlike the cylinder, which is centred.
Mesh Mesh::Cup(float radius, float height, float wallThickness, int segments) {
    RequirePositive(radius);
    RequirePositive(height);
    RequirePositive(wallThickness);
    RequireSegments(segments, 3);
    // These limits keep the inner radius above zero and the inner floor below the rim.
    if (wallThickness >= radius || wallThickness >= height)
        throw std::invalid_argument("Cup walls must be thinner than its radius and height");
    Mesh m;
    Builder b{m};
    const float inner = radius - wallThickness;
    // Outer wall, inner wall (facing the axis), rim, inner floor, underside.
    b.Band(b.Ring(radius, 0.0f, segments, 1.0f, 0.0f), b.Ring(radius, height, segments, 1.0f, 1.0f),
           segments);
    // The inner wall starts at the floor's height: radius 4, height 10 and wall 1 give an inner
    // radius of 3 and a floor at y = 1.
    b.Band(b.Ring(inner, wallThickness, segments, -1.0f, 0.0f),
           b.Ring(inner, height, segments, -1.0f, 1.0f), segments);
    b.Band(b.FlatRing(inner, height, segments, {0, 1, 0}),
           b.FlatRing(radius, height, segments, {0, 1, 0}), segments);
    b.Disc(inner, wallThickness, segments, {0, 1, 0});
    b.Disc(radius, 0.0f, segments, {0, -1, 0});
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::PartyCup(float topRadius, float bottomRadius, float height, float wallThickness,
                    float lipRadius, int segments) {
    RequirePositive(topRadius);
    RequirePositive(bottomRadius);
    RequirePositive(height);
    RequirePositive(wallThickness);
    RequirePositive(lipRadius);
    RequireSegments(segments, 3);
    if (!(wallThickness < bottomRadius && bottomRadius <= topRadius))
        throw std::invalid_argument("A party cup needs 0 < wall < bottom radius <= top radius");
    // The first test makes the lip's tube wide enough to enclose the wall's top edge. The second
    // keeps the tube's lowest point, height - 2 * lipRadius, above the inner floor.
    if (!(lipRadius > wallThickness * 0.5f && 2.0f * lipRadius + wallThickness < height))
        throw std::invalid_argument(
            "A party cup's lip must be wider than its wall and lower than its height");
    Mesh m;
    Builder b{m};
    // The walls stop at the centre of the lip's tube, whose top then reaches exactly `height`.
    const float wallTop = height - lipRadius;
    // The wall's normal leans down as much as the wall leans out.
    const glm::vec2 out = glm::normalize(glm::vec2(wallTop, -(topRadius - bottomRadius)));
    const float innerBottom = bottomRadius - wallThickness;
    const float innerTop = topRadius - wallThickness;
    b.Band(b.SlopedRing(bottomRadius, 0.0f, segments, out, 0.0f),
           b.SlopedRing(topRadius, wallTop, segments, out, 1.0f), segments);
    // The inner wall starts on the floor, so it narrows by the same slope.
    const float innerFloor = innerBottom + (innerTop - innerBottom) * wallThickness / wallTop;
    // With an inner radius going from 2 to 3 over a wall top of 10, a floor 1 thick meets the wall
    // at radius 2.1. Negating `out` turns the normals towards the axis.
    b.Band(b.SlopedRing(innerFloor, wallThickness, segments, -out, 0.0f),
           b.SlopedRing(innerTop, wallTop, segments, -out, 1.0f), segments);
    b.Disc(innerFloor, wallThickness, segments, {0, 1, 0});
    b.Disc(bottomRadius, 0.0f, segments, {0, -1, 0});
    // The rolled lip: a tube round the middle of the wall's top.
    constexpr int kLipSides = 8;
    const float lipCentre = topRadius - wallThickness * 0.5f;
    uint32_t previous = 0;
    // Nine rings for eight sides: the last lies on the first but carries v = 1, closing the tube
    // without a texture jump.
    for (int k = 0; k <= kLipSides; ++k) {
        const float a = static_cast<float>(k) / kLipSides * glm::two_pi<float>();
        const glm::vec2 n(std::cos(a), std::sin(a));
        // k = 0 is the outermost ring and k = 2 the top one, at y = height; `n` serves as both
        // offset direction and normal.
        const uint32_t ring = b.SlopedRing(lipCentre + lipRadius * n.x, wallTop + lipRadius * n.y,
                                           segments, n, static_cast<float>(k) / kLipSides);
        // The first ring has nothing to join to, so the starting 0 in `previous` is never used as
        // a ring.
        if (k > 0) b.Band(previous, ring, segments);
        previous = ring;
    }
    m.RecalculateBounds();
    return m;
}

}  // namespace engine::render
