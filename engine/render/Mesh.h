#pragma once
// Triangle geometry on the CPU, and the procedural shapes the game builds
// from: box, sphere, cylinder, plane, flat ring and a hollow cup. Front faces wind
// clockwise seen from outside in the left-handed world, i.e. the face normal
// cross(b - a, c - a) points outward. Renderers share meshes through
// std::shared_ptr<const Mesh>; the windowed backend uploads each one once
// per (Id, version).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace engine::render {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    uint64_t version = 1;           // bump after editing vertices or indices

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    uint64_t Id() const { return id_; }
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    size_t TriangleCount() const { return indices.size() / 3; }

    // Centred on the origin. Each face's texture spans it once; with
    // `uvPerUnit` above 0 it repeats that many times per world unit instead,
    // so a texture keeps its scale on boxes of any size.
    static Mesh Box(const glm::vec3& size = glm::vec3(1.0f), float uvPerUnit = 0.0f);
    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Axis along y, from -height/2 to +height/2, with both caps.
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // In the xz plane facing +y; `uvPerUnit` as for Box.
    static Mesh Plane(float width = 10.0f, float depth = 10.0f, float uvPerUnit = 0.0f);
    // A flat band between two circles in the xz plane, facing +y. Throws
    // std::invalid_argument unless 0 < innerRadius < outerRadius.
    static Mesh Ring(float innerRadius, float outerRadius, int segments = 32);
    // A cup open at the top: origin at the centre of the underside of its
    // floor, `radius` the outer radius, `height` the total height and
    // `wallThickness` both the wall and the floor. Throws std::invalid_argument
    // unless 0 < wallThickness < radius and wallThickness < height.
    static Mesh Cup(float radius, float height, float wallThickness, int segments = 32);
    // A party cup: a hollow cone open at the top, `bottomRadius` and
    // `topRadius` the outer radii at the underside and at the top of the wall,
    // with a rolled lip (a tube of `lipRadius` round the wall's top, so the
    // whole cup is `height` tall) and a floor as thick as the wall. Origin at
    // the centre of the underside. Throws std::invalid_argument unless
    // 0 < wallThickness < bottomRadius <= topRadius, wallThickness / 2 <
    // lipRadius and 2 * lipRadius + wallThickness < height.
    static Mesh PartyCup(float topRadius, float bottomRadius, float height, float wallThickness,
                         float lipRadius, int segments = 32);

    // Shared, immutable copies for renderers.
    static std::shared_ptr<const Mesh> Share(Mesh mesh) {
        return std::make_shared<const Mesh>(std::move(mesh));
    }

private:
    uint64_t id_;
    Bounds bounds_;
};

}  // namespace engine::render
