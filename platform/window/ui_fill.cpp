#include "platform/window/ui_fill.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

float Radians(float degrees) { return degrees * kPi / 180.0f; }

// Where a ray from `from` (inside or on the edge of the unit square) at `angle` leaves it.
glm::vec2 Exit(const glm::vec2& from, float angle) {
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  float t = 1e9f;
  constexpr float kEps = 1e-6f;
  if (d.x > kEps) t = std::min(t, (1.0f - from.x) / d.x);
  if (d.x < -kEps) t = std::min(t, -from.x / d.x);
  if (d.y > kEps) t = std::min(t, (1.0f - from.y) / d.y);
  if (d.y < -kEps) t = std::min(t, -from.y / d.y);
  return glm::clamp(from + d * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

// The wedge from `start` through `sweep` degrees (negative: clockwise) about `center`, cut
// by the square. Between two corner directions the square's edge is straight, so a fan
// through every corner direction inside the wedge is exact.
std::vector<UnitTriangle> Wedge(const glm::vec2& center, float start, float sweep) {
  std::vector<float> angles{start};
  const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const float lo = std::min(start, start + sweep);
  const float hi = std::max(start, start + sweep);
  for (const glm::vec2& c : corners) {
    const glm::vec2 to = c - center;
    if (glm::length(to) < 1e-6f) continue;
    float a = std::atan2(to.y, to.x) * 180.0f / kPi;
    // Every turn of the corner's direction that falls inside the wedge.
    for (float k = -720.0f; k <= 720.0f; k += 360.0f)
      if (a + k > lo && a + k < hi) angles.push_back(a + k);
  }
  angles.push_back(start + sweep);
  std::sort(angles.begin(), angles.end());
  std::vector<UnitTriangle> out;
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    if (angles[i + 1] - angles[i] < 1e-4f) continue;
    out.push_back({center, Exit(center, Radians(angles[i])), Exit(center, Radians(angles[i + 1]))});
  }
  return out;
}

std::vector<UnitTriangle> Box(const glm::vec2& lo, const glm::vec2& hi) {
  return {UnitTriangle{lo, glm::vec2(hi.x, lo.y), hi}, UnitTriangle{lo, hi, glm::vec2(lo.x, hi.y)}};
}

}  // namespace

std::vector<UnitTriangle> FillTriangles(FillMethod method, int origin, bool clockwise, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (method == FillMethod::None) return Box({0, 0}, {1, 1});
  if (amount <= 0.0f) return {};
  origin = ((origin % 4) + 4) % 4;
  switch (method) {
    case FillMethod::Horizontal:
      return origin % 2 == 0 ? Box({0, 0}, {amount, 1}) : Box({1 - amount, 0}, {1, 1});
    case FillMethod::Vertical:
      return origin % 2 == 0 ? Box({0, 0}, {1, amount}) : Box({0, 1 - amount}, {1, 1});
    case FillMethod::Radial90: {
      // Corner and the direction of its wedge's counter-clockwise-most edge minus 90.
      static const glm::vec2 centers[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float low[4] = {0, -90, 180, 90};
      const float sweep = 90.0f * amount;
      return clockwise ? Wedge(centers[origin], low[origin] + 90.0f, -sweep) : Wedge(centers[origin], low[origin], sweep);
    }
    case FillMethod::Radial180: {
      static const glm::vec2 centers[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float low[4] = {0, -90, 180, 90};
      const float sweep = 180.0f * amount;
      return clockwise ? Wedge(centers[origin], low[origin] + 180.0f, -sweep) : Wedge(centers[origin], low[origin], sweep);
    }
    case FillMethod::Radial360: {
      static const float start[4] = {-90, 180, 90, 0};
      const float sweep = 360.0f * amount;
      return Wedge({0.5f, 0.5f}, start[origin], clockwise ? -sweep : sweep);
    }
    case FillMethod::None:
      break;
  }
  return Box({0, 0}, {1, 1});
}

bool IsRectangularFill(FillMethod method) {
  return method == FillMethod::None || method == FillMethod::Horizontal || method == FillMethod::Vertical;
}

std::optional<UnitRect> FilledRect(FillMethod method, int origin, float amount) {
  if (method == FillMethod::None) return UnitRect{};
  if (!IsRectangularFill(method)) return std::nullopt;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return std::nullopt;
  const bool fromStart = ((origin % 4) + 4) % 4 % 2 == 0;
  if (method == FillMethod::Horizontal)
    return fromStart ? UnitRect{{0, 0}, {amount, 1}} : UnitRect{{1 - amount, 0}, {1, 1}};
  return fromStart ? UnitRect{{0, 0}, {1, amount}} : UnitRect{{0, 1 - amount}, {1, 1}};
}

std::vector<glm::vec2> RoundedOutline(const UnitRect& rect, const glm::vec2& size, float radius, int segments) {
  const glm::vec2 span = glm::abs(rect.hi - rect.lo) * glm::abs(size);
  radius = std::clamp(radius, 0.0f, std::min(span.x, span.y) * 0.5f);
  if (!(radius > 0.0f) || segments < 1 || !(std::abs(size.x) > 0.0f) || !(std::abs(size.y) > 0.0f))
    return {{rect.lo.x, rect.hi.y}, rect.hi, {rect.hi.x, rect.lo.y}, rect.lo};
  // The radius in unit coordinates along each axis.
  const glm::vec2 r = radius / glm::abs(size);
  // Arc centres and start angles, clockwise as seen: top-left, top-right, bottom-right, bottom-left.
  const glm::vec2 centres[4] = {{rect.lo.x + r.x, rect.hi.y - r.y},
                                {rect.hi.x - r.x, rect.hi.y - r.y},
                                {rect.hi.x - r.x, rect.lo.y + r.y},
                                {rect.lo.x + r.x, rect.lo.y + r.y}};
  const float starts[4] = {180.0f, 90.0f, 0.0f, -90.0f};
  std::vector<glm::vec2> out;
  out.reserve(static_cast<size_t>(4 * (segments + 1)));
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= segments; ++i) {
      const float a = Radians(starts[c] - 90.0f * static_cast<float>(i) / static_cast<float>(segments));
      const glm::vec2 p = centres[c] + glm::vec2(std::cos(a), std::sin(a)) * r;
      // Arcs meet where a side is all corner (a pill's ends, a disc): one point there.
      if (out.empty() || glm::length(p - out.back()) > 1e-6f) out.push_back(p);
    }
  if (out.size() > 1 && glm::length(out.front() - out.back()) <= 1e-6f) out.pop_back();
  return out;
}

glm::vec2 UnitToScreen(const std::array<glm::vec2, 4>& corners, const glm::vec2& unit) {
  return corners[0] + unit.x * (corners[1] - corners[0]) + unit.y * (corners[3] - corners[0]);
}

}  // namespace platform
