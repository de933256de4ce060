/*
 * Draws antialiased shapes by measuring, at each pixel's centre, the signed distance to a shape's
 * edge. The fill and stroke functions pass Shade a bounding box and a distance function; Shade
 * turns distance into coverage and Blend composites the colour. FillStar only builds points and
 * goes through FillPolygon. The sprite functions start from Blank and draw in call order, so later
 * shapes cover earlier ones.
 */
#include "engine/ui/Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/ImageVersion.h"

namespace engine::ui::paint {
namespace {

// Blends `color` at `coverage` over one pixel, straight alpha.
void Blend(uint8_t* px, glm::vec4 color, float coverage) {
    const float sa = std::clamp(color.a * coverage, 0.0f, 1.0f);
    // Besides skipping invisible work, this keeps `oa` above zero for the division below.
    if (sa <= 0.0f) return;
    const float da = px[3] / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    for (int i = 0; i < 3; ++i) {
        const float d = px[i] / 255.0f;
        // Both colours are weighted by their alpha, and dividing by `oa` returns to straight
        // alpha. Over a pixel with alpha 0 the result is exactly `color`, whatever RGB was stored.
        // Half-covering opaque black with opaque white gives sa 0.5, oa 1 and c 0.5, stored as
        // 128.
        const float c = (std::clamp(color[i], 0.0f, 1.0f) * sa + d * da * (1.0f - sa)) / oa;
        px[i] = static_cast<uint8_t>(std::lround(c * 255.0f));
    }
    px[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
}

// Shades every pixel near `lo`..`hi` by a signed distance (negative inside):
// coverage falls from 1 to 0 across the one pixel that straddles the edge.
template <class Distance>
void Shade(render::Image& image, glm::vec2 lo, glm::vec2 hi, glm::vec4 color, Distance&& distance) {
    // The box grows by a pixel because coverage reaches half a pixel beyond the edge. Clamping to
    // the picture lets a shape hang over the border or miss it entirely; x1 and y1 are exclusive.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x - 1.0f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y - 1.0f)));
    const int x1 = std::min(image.width, static_cast<int>(std::ceil(hi.x + 1.0f)));
    const int y1 = std::min(image.height, static_cast<int>(std::ceil(hi.y + 1.0f)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float d = distance(glm::vec2(x + 0.5f, y + 0.5f));
            // A centre on the edge gets half coverage. Half a pixel inside gives 1, half a pixel
            // outside gives 0, and d = 0.25 gives 0.25.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(image.At(x, y), color, coverage);
        }
    // Marked once per shape, after the pixels are written, even when none were covered.
    MarkChanged(image);
}

// Symmetry folds `p` into one quadrant, where `q` is measured from the centre of the corner's arc.
// The length term serves points beyond that centre, the min/max term points deeper inside. With
// half (10, 10), radius 2 and a point 12 right of centre, q is (4, -8) and the distance is 4 + 0 -
// 2 = 2.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    // A radius above the shorter half side is cut to it, which gives a pill shape.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a, ap = p - a;
    const float len2 = glm::dot(ab, ab);
    // `t` is the nearest point's place along the segment; clamping it to the ends is what makes
    // lines round-ended. A segment of zero length uses t = 0, so the distance is to `a` and no
    // division by zero occurs.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(ap - ab * t);
}

// The size of the result is the distance to the nearest edge; the sign comes from counting the
// edges crossed by a ray towards +x, odd meaning inside. Winding therefore does not matter.
float PolygonDistance(glm::vec2 p, std::span<const glm::vec2> v) {
    float best = 1e30f;
    bool inside = false;
    // `j` trails `i` and starts at the last point, so the closing edge is included.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        best = std::min(best, SegmentDistance(p, v[j], v[i]));
        // Comparing both ends with the same strict test counts a vertex level with `p` once, and
        // skips horizontal edges, whose zero height would otherwise be a divisor.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -best : best;
}

// Works on its own copy of the points. With y down, positive degrees turn clockwise on screen: an
// offset of (1, 0) turned by 90 becomes (0, 1), which points down.
std::vector<glm::vec2> Rotated(std::vector<glm::vec2> points, glm::vec2 centre, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    for (glm::vec2& p : points) {
        const glm::vec2 d = p - centre;
        p = centre + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    return points;
}

}  // namespace

render::Image Blank(int width, int height) {
    render::Image image(std::max(width, 0), std::max(height, 0));
    // Steps over four bytes per pixel and writes only the colour; alpha keeps what the Image
    // constructor gave it.
    for (size_t i = 0; i < image.pixels.size(); i += 4)
        image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
    MarkChanged(image);
    return image;
}

void FillCircle(render::Image& image, glm::vec2 centre, float radius, glm::vec4 color) {
    Shade(image, centre - radius, centre + radius, color,
          [&](glm::vec2 p) { return glm::length(p - centre) - radius; });
}

void StrokeCircle(render::Image& image, glm::vec2 centre, float radius, float thickness,
                  glm::vec4 color) {
    // The ring is a band around the middle of its thickness. Radius 10 and thickness 4 give mid 8,
    // so pixels from 6 to 10 are covered.
    const float mid = radius - thickness * 0.5f;
    Shade(image, centre - radius, centre + radius, color,
          [&](glm::vec2 p) { return std::abs(glm::length(p - centre) - mid) - thickness * 0.5f; });
}

void FillRoundedRect(render::Image& image, glm::vec4 rect, float radius, glm::vec4 color) {
    const glm::vec2 lo(rect.x, rect.y), half(rect.z * 0.5f, rect.w * 0.5f);
    Shade(image, lo, lo + half * 2.0f, color,
          [&](glm::vec2 p) { return RoundedBoxDistance(p, lo + half, half, radius); });
}

void StrokeRoundedRect(render::Image& image, glm::vec4 rect, float radius, float thickness,
                       glm::vec4 color) {
    const glm::vec2 lo(rect.x, rect.y), half(rect.z * 0.5f, rect.w * 0.5f);
    const float t = thickness * 0.5f;
    Shade(image, lo, lo + half * 2.0f, color, [&](glm::vec2 p) {
        // Box and radius both shrink by half the thickness, so the band centred on that edge ends
        // at `rect`. For a width of 100 and thickness 4, the half width becomes 48 and the band
        // runs from 46 to 50.
        const float d = RoundedBoxDistance(p, lo + half, half - glm::vec2(t), radius - t);
        return std::abs(d) - t;
    });
}

void FillPolygon(render::Image& image, std::span<const glm::vec2> points, glm::vec4 color) {
    // Fewer than three points enclose no area; the picture is then neither changed nor marked.
    if (points.size() < 3) return;
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Shade(image, lo, hi, color, [&](glm::vec2 p) { return PolygonDistance(p, points); });
}

void StrokeLine(render::Image& image, glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color) {
    const float r = thickness * 0.5f;
    // The box is widened by `r` so the round ends and the line's full thickness fit in it.
    Shade(image, glm::min(a, b) - r, glm::max(a, b) + r, color,
          [&](glm::vec2 p) { return SegmentDistance(p, a, b) - r; });
}

void FillStar(render::Image& image, glm::vec2 centre, float outerRadius, float innerRadius,
              int points, glm::vec4 color) {
    if (points < 2) return;
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at -90 degrees, which is up with y down, and alternates outer and inner corners.
        // Five tips make ten corners, 36 degrees apart.
        const float a = -std::numbers::pi_v<float> / 2.0f + i * std::numbers::pi_v<float> / points;
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        v.push_back(centre + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    FillPolygon(image, v, color);
}

render::Image Circle(int size, glm::vec4 color) {
    render::Image image = Blank(size, size);
    FillCircle(image, glm::vec2(size * 0.5f), size * 0.5f, color);
    return image;
}

render::Image Ring(int size, float thickness, glm::vec4 color) {
    render::Image image = Blank(size, size);
    StrokeCircle(image, glm::vec2(size * 0.5f), size * 0.5f, thickness, color);
    return image;
}

render::Image RoundedRect(int width, int height, float radius, glm::vec4 color) {
    render::Image image = Blank(width, height);
    FillRoundedRect(image, {0.0f, 0.0f, float(width), float(height)}, radius, color);
    return image;
}

render::Image Star(int size, glm::vec4 color) {
    render::Image image = Blank(size, size);
    // Centred a little low: a five-pointed star's tips reach higher than its feet.
    FillStar(image, {size * 0.5f, size * 0.53f}, size * 0.5f, size * 0.2f, 5, color);
    return image;
}

// The order of the layers matters: the face covers the rim disc except for its outer 16 percent,
// then the thin ring and the star go on top.
render::Image Coin(int size) {
    const glm::vec4 rim{0.80f, 0.50f, 0.07f, 1.0f};
    const glm::vec4 face{0.98f, 0.76f, 0.18f, 1.0f};
    const glm::vec4 shine{1.0f, 0.90f, 0.45f, 1.0f};
    render::Image image = Blank(size, size);
    const glm::vec2 c(size * 0.5f);
    const float r = size * 0.5f;
    FillCircle(image, c, r, rim);
    FillCircle(image, c, r * 0.84f, face);
    // At least one pixel thick, so the ring does not fade on small coins: at size 32 the scaled
    // thickness would be 0.96.
    StrokeCircle(image, c, r * 0.70f, std::max(1.0f, r * 0.06f), rim);
    // The tip is 0.42r above the star's centre but the feet only about 0.34r below it, so moving
    // down by 0.04r centres it by eye and by measure.
    FillStar(image, c + glm::vec2(0.0f, r * 0.04f), r * 0.42f, r * 0.18f, 5, shine);
    return image;
}

render::Image Arrow(int size, Direction direction, glm::vec4 color) {
    const float s = static_cast<float>(size);
    // The outline is symmetric about the picture's centre in its extents (0.12 to 0.88, 0.18 to
    // 0.82), so turning it about that centre keeps it inside for each direction.
    const std::vector<glm::vec2> right = {{0.12f * s, 0.40f * s}, {0.52f * s, 0.40f * s},
                                          {0.52f * s, 0.18f * s}, {0.88f * s, 0.50f * s},
                                          {0.52f * s, 0.82f * s}, {0.52f * s, 0.60f * s},
                                          {0.12f * s, 0.60f * s}};
    float degrees = 0.0f;
    switch (direction) {
        case Direction::Right:
            degrees = 0.0f;
            break;
        case Direction::Down:
            degrees = 90.0f;
            break;  // y down: a quarter turn clockwise
        case Direction::Left:
            degrees = 180.0f;
            break;
        case Direction::Up:
            degrees = 270.0f;
            break;
    }
    render::Image image = Blank(size, size);
    FillPolygon(image, Rotated(right, glm::vec2(s * 0.5f), degrees), color);
    return image;
}

render::Image VibrationIcon(int size, glm::vec4 color) {
    const float s = static_cast<float>(size);
    render::Image image = Blank(size, size);
    // A phone with two short strokes on each side.
    StrokeRoundedRect(image, {0.33f * s, 0.18f * s, 0.34f * s, 0.64f * s}, 0.07f * s, 0.07f * s,
                      color);
    const float t = 0.06f * s;
    for (float side : {-1.0f, 1.0f}) {
        // The strokes mirror about the middle: x is 0.24 and 0.12 of the size on the left, 0.76
        // and 0.88 on the right. The outer ones are shorter.
        const float x1 = 0.5f * s + side * 0.26f * s, x2 = 0.5f * s + side * 0.38f * s;
        StrokeLine(image, {x1, 0.36f * s}, {x1, 0.64f * s}, t, color);
        StrokeLine(image, {x2, 0.42f * s}, {x2, 0.58f * s}, t, color);
    }
    return image;
}

render::Image Check(int size, glm::vec4 color) {
    const float s = static_cast<float>(size);
    render::Image image = Blank(size, size);
    const float t = 0.13f * s;
    StrokeLine(image, {0.20f * s, 0.52f * s}, {0.42f * s, 0.74f * s}, t, color);
    // Starts where the first stroke ended, so the round ends form the joint. The overlap is
    // blended twice, which makes a translucent colour denser there; the same holds where Cross's
    // strokes meet.
    StrokeLine(image, {0.42f * s, 0.74f * s}, {0.80f * s, 0.28f * s}, t, color);
    return image;
}

render::Image Cross(int size, glm::vec4 color) {
    const float s = static_cast<float>(size);
    render::Image image = Blank(size, size);
    const float t = 0.13f * s;
    StrokeLine(image, {0.24f * s, 0.24f * s}, {0.76f * s, 0.76f * s}, t, color);
    StrokeLine(image, {0.76f * s, 0.24f * s}, {0.24f * s, 0.76f * s}, t, color);
    return image;
}

}  // namespace engine::ui::paint
