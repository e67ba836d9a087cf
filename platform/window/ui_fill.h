#pragma once
// The part of an image a fill shows, as triangles in the image's own unit square
// (u right, v up, both 0..1), so the drawer maps them through the widget's corners and
// rotated or scaled widgets fill the same way. No GL here: the shapes are tested alone.
#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/ui.h"

namespace platform {

using UnitTriangle = std::array<glm::vec2, 3>;

// Triangles covering the shown part; the whole square for FillMethod::None, nothing at 0.
// Origins as in ui.h: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; Radial90 the
// corners from bottom-left clockwise; Radial180 and Radial360 the sides from the bottom
// clockwise (bottom, left, top, right).
std::vector<UnitTriangle> FillTriangles(FillMethod method, int origin, bool clockwise, float amount);

// A rectangle of the unit square, lower-left and upper-right corners.
struct UnitRect {
  glm::vec2 lo{0.0f};
  glm::vec2 hi{1.0f};
};

// Fills that show a rectangle of the image: none, horizontal and vertical.
bool IsRectangularFill(FillMethod method);
// The rectangle such a fill shows (the whole square for None); none when it shows nothing
// or the fill is radial.
std::optional<UnitRect> FilledRect(FillMethod method, int origin, float amount);

// The outline of `rect` with round corners, for an image `size` layout units big whose
// corners have `radius` layout units (held to half the rectangle's shorter side): points
// in unit coordinates, clockwise as seen from the top-left corner's arc on, `segments`
// steps to a corner, no point twice (where arcs meet); the four corners alone for no
// radius or no steps.
std::vector<glm::vec2> RoundedOutline(const UnitRect& rect, const glm::vec2& size, float radius, int segments);

// A point of the unit square on the screen, given the widget's corners (bottom-left,
// bottom-right, top-right, top-left).
glm::vec2 UnitToScreen(const std::array<glm::vec2, 4>& corners, const glm::vec2& unit);

}  // namespace platform
