/*
 * Rebuilds the mesh from scratch for the image's type: a single quad, up to nine quads around a
 * sliced border, a cropped quad, or a fan of triangles. Populate first fits the rectangle to the
 * sprite's shape where that applies, then hands it to one Add method. The fills take positions and
 * texture coordinates from the same 0..1 fractions, so a partial fill crops the sprite instead of
 * squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

void Image::SetFillAmount(float amount) {
    // NaN is tested first because clamp's comparisons would let it through.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::Populate(const UiMeshContext& context, UiMesh& mesh) {
    mesh.Clear();
    if (sprite) {
        mesh.image = sprite.texture.get();
        // The mesh holds the texture too, so the raw pointer above stays valid if the sprite is
        // replaced before the mesh is dropped.
        mesh.keepAlive = sprite.texture;
    }
    const Rect r = Fitted(context.rect);
    switch (type) {
        case ImageType::Simple:
            AddSimple(r, mesh);
            break;
        case ImageType::Sliced:
            AddSliced(r, mesh);
            break;
        case ImageType::Filled:
            if (fillMethod == FillMethod::Radial360)
                AddRadialFill(r, mesh);
            else
                AddLinearFill(r, mesh);
            break;
    }
}

Rect Image::Fitted(const Rect& r) const {
    if (!preserveAspect || !sprite || type == ImageType::Sliced) return r;
    const glm::vec2 s = sprite.Size();
    if (s.x <= 0.0f || s.y <= 0.0f || r.size.x == 0.0f || r.size.y == 0.0f) return r;
    const float aspect = s.x / s.y;
    glm::vec2 size = r.size;
    // A square sprite in a 200 by 100 rectangle compares 2 with 1, so the width shrinks to 100.
    // Copysign keeps the direction of a negative size.
    if (std::abs(size.x) / std::abs(size.y) > aspect)
        size.x = std::copysign(std::abs(size.y) * aspect, size.x);
    else
        size.y = std::copysign(std::abs(size.x) / aspect, size.y);
    return {r.Center() - size * 0.5f, size};
}

void Image::AddSimple(const Rect& r, UiMesh& mesh) const {
    mesh.AddQuad(r.min, r.Max(), sprite.Uv({0, 0}), sprite.Uv({1, 1}), color);
}

void Image::AddSliced(const Rect& r, UiMesh& mesh) const {
    const glm::vec4 b = sprite.border;
    const glm::vec2 s = sprite.Size();
    if (!sprite || b == glm::vec4(0.0f) || s.x <= 0.0f || s.y <= 0.0f) return AddSimple(r, mesh);
    const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 1.0f;
    // Border widths in UI units, shrunk together when the rectangle is
    // smaller than the two borders of an axis.
    glm::vec2 lo = glm::vec2(b.x, b.y) / ppu, hi = glm::vec2(b.z, b.w) / ppu;
    for (int axis = 0; axis < 2; ++axis) {
        const float total = lo[axis] + hi[axis], room = std::abs(r.size[axis]);
        if (total > room && total > 0.0f) {
            // Borders of 30 and 10 with room for 20 become 15 and 5, so the inner edges meet
            // without crossing.
            lo[axis] *= room / total;
            hi[axis] *= room / total;
        }
    }
    const float xs[4] = {r.min.x, r.min.x + lo.x, r.Max().x - hi.x, r.Max().x};
    const float ys[4] = {r.min.y, r.min.y + lo.y, r.Max().y - hi.y, r.Max().y};
    // Texture cuts use the unshrunk border, so a squeezed corner still shows its whole part of the
    // sprite.
    const float us[4] = {0.0f, b.x / s.x, 1.0f - b.z / s.x, 1.0f};
    const float vs[4] = {0.0f, b.y / s.y, 1.0f - b.w / s.y, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // An empty column or row, such as a side without a border, adds no quad.
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, sprite.Uv({us[i], vs[j]}),
                         sprite.Uv({us[i + 1], vs[j + 1]}), color);
        }
}

void Image::AddLinearFill(const Rect& r, UiMesh& mesh) const {
    const float f = fillAmount_;
    if (f <= 0.0f) return;
    glm::vec2 n0(0.0f), n1(1.0f);  // the shown part, 0..1 across the rectangle
    // With f at 0.25, a Right origin shows 0.75..1 and any other shows 0..0.25.
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == FillOrigin::Right)
            n0.x = 1.0f - f;
        else
            n1.x = f;
    } else {
        if (fillOrigin == FillOrigin::Top)
            n0.y = 1.0f - f;
        else
            n1.y = f;
    }
    mesh.AddQuad(r.min + n0 * r.size, r.min + n1 * r.size, sprite.Uv(n0), sprite.Uv(n1), color);
}

void Image::AddRadialFill(const Rect& r, UiMesh& mesh) const {
    const float f = fillAmount_;
    if (f <= 0.0f) return;
    // Angles in the unit square around its centre; the origin is an edge's
    // middle, so the corners lie 45, 135, 225 and 315 degrees into the sweep.
    float start = 270.0f;
    switch (fillOrigin) {
        case FillOrigin::Right:
            start = 0.0f;
            break;
        case FillOrigin::Top:
            start = 90.0f;
            break;
        case FillOrigin::Left:
            start = 180.0f;
            break;
        case FillOrigin::Bottom:
            start = 270.0f;
            break;
    }
    const float sweep = f * 360.0f;
    const float direction = fillClockwise ? -1.0f : 1.0f;
    auto point = [&](float offset) {
        const float a = (start + direction * offset) * std::numbers::pi_v<float> / 180.0f;
        const glm::vec2 d(std::cos(a), std::sin(a));
        // Dividing by the larger component pushes the point from a circle out to the square's
        // edge: at 45 degrees both are about 0.707, which gives the corner (1, 1).
        const glm::vec2 n = glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
        return mesh.AddVertex(r.min + n * r.size, sprite.Uv(n), color);
    };
    const uint32_t centre = mesh.AddVertex(r.Center(), sprite.Uv({0.5f, 0.5f}), color);
    uint32_t previous = point(0.0f);
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Corners at or past the end of the sweep are left out. With f at 0.5 the sweep is 180
        // degrees, so the fan passes 45 and 135 and closes at 180.
        if (corner >= sweep) break;
        const uint32_t next = point(corner);
        mesh.AddTriangle(centre, previous, next);
        previous = next;
    }
    mesh.AddTriangle(centre, previous, point(sweep));
}

}  // namespace engine::ui
