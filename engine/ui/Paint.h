#pragma once
// Procedural sprite art drawn into pictures with antialiased edges: shapes
// (circles, rings, rounded rectangles, polygons, lines, stars) and a few
// ready-made sprites (coin, star, arrows, vibration, check, cross).
// Coordinates are picture pixels, origin top left, y down; a pixel's centre
// is at +0.5. Drawing composites over what is there (straight alpha).
#include <span>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace engine::ui::paint {

// A transparent picture (white with alpha 0, so filtered edges do not darken).
render::Image Blank(int width, int height);

void FillCircle(render::Image& image, glm::vec2 centre, float radius, glm::vec4 color);
// A ring whose outer edge is `radius`.
void StrokeCircle(render::Image& image, glm::vec2 centre, float radius, float thickness,
                  glm::vec4 color);
// `rect` is x, y, width, height.
void FillRoundedRect(render::Image& image, glm::vec4 rect, float radius, glm::vec4 color);
// An outline inside `rect`.
void StrokeRoundedRect(render::Image& image, glm::vec4 rect, float radius, float thickness,
                       glm::vec4 color);
// Any simple polygon, in either winding.
void FillPolygon(render::Image& image, std::span<const glm::vec2> points, glm::vec4 color);
// A line with round ends.
void StrokeLine(render::Image& image, glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color);
// A star with `points` tips pointing up first.
void FillStar(render::Image& image, glm::vec2 centre, float outerRadius, float innerRadius,
              int points, glm::vec4 color);

enum class Direction { Left, Right, Up, Down };

// Ready-made sprites, `size` pixels square unless stated.
render::Image Circle(int size, glm::vec4 color = glm::vec4(1.0f));
render::Image Ring(int size, float thickness, glm::vec4 color = glm::vec4(1.0f));
// Meant for sliced drawing with a border of `radius` pixels.
render::Image RoundedRect(int width, int height, float radius, glm::vec4 color = glm::vec4(1.0f));
render::Image Star(int size, glm::vec4 color = glm::vec4(1.0f));
render::Image Coin(int size);
render::Image Arrow(int size, Direction direction, glm::vec4 color = glm::vec4(1.0f));
render::Image VibrationIcon(int size, glm::vec4 color = glm::vec4(1.0f));
render::Image Check(int size, glm::vec4 color = glm::vec4(1.0f));
render::Image Cross(int size, glm::vec4 color = glm::vec4(1.0f));

}  // namespace engine::ui::paint
