#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/window/ui_fill.h"

using platform::FillMethod;
using platform::FillTriangles;
using platform::UnitTriangle;

namespace {

float Area(const std::vector<UnitTriangle>& shape) {
  float area = 0.0f;
  for (const UnitTriangle& t : shape) {
    const glm::vec2 a = t[1] - t[0];
    const glm::vec2 b = t[2] - t[0];
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

bool AllPoints(const std::vector<UnitTriangle>& shape, bool (*inside)(const glm::vec2&)) {
  for (const UnitTriangle& t : shape)
    for (const glm::vec2& p : t)
      if (!inside(p)) return false;
  return true;
}

}  // namespace

// Halves by symmetry: whatever a fill's sweep, half of it covers half the square.
TEST(UiFill, CoveredAreaFollowsTheAmountForEveryMethod) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    float area;
  };
  const Case cases[] = {
      {FillMethod::None, 0, 0.3f, 1.0f},        {FillMethod::Horizontal, 0, 0.25f, 0.25f},
      {FillMethod::Horizontal, 1, 0.7f, 0.7f},  {FillMethod::Vertical, 0, 0.4f, 0.4f},
      {FillMethod::Radial90, 0, 0.5f, 0.5f},    {FillMethod::Radial180, 0, 0.5f, 0.5f},
      {FillMethod::Radial360, 2, 0.5f, 0.5f},   {FillMethod::Radial360, 0, 1.0f, 1.0f},
      {FillMethod::Radial360, 0, 0.0f, 0.0f},   {FillMethod::Radial90, 3, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                    << " amount " << c.amount);
    const std::vector<UnitTriangle> shape = FillTriangles(c.method, c.origin, true, c.amount);
    EXPECT_NEAR(Area(shape), c.area, 1e-3f);
    if (c.area == 0.0f) {
      EXPECT_TRUE(shape.empty());
    }
  }
}

TEST(UiFill, LinearFillsGrowFromTheirOrigin) {
  EXPECT_TRUE(AllPoints(FillTriangles(FillMethod::Horizontal, 0, true, 0.3f),
                        [](const glm::vec2& p) { return p.x <= 0.3f + 1e-5f; }));
  EXPECT_TRUE(AllPoints(FillTriangles(FillMethod::Horizontal, 1, true, 0.3f),
                        [](const glm::vec2& p) { return p.x >= 0.7f - 1e-5f; }));
  EXPECT_TRUE(AllPoints(FillTriangles(FillMethod::Vertical, 1, true, 0.2f),
                        [](const glm::vec2& p) { return p.y >= 0.8f - 1e-5f; }));
}

TEST(UiFill, ClockwiseAndCounterClockwiseRadialFillsMirrorEachOther) {
  // A quarter of a full turn from the bottom: clockwise sweeps over the left, the other way the right.
  EXPECT_TRUE(AllPoints(FillTriangles(FillMethod::Radial360, 0, true, 0.25f),
                        [](const glm::vec2& p) { return p.x <= 0.5f + 1e-5f && p.y <= 0.5f + 1e-5f; }));
  EXPECT_TRUE(AllPoints(FillTriangles(FillMethod::Radial360, 0, false, 0.25f),
                        [](const glm::vec2& p) { return p.x >= 0.5f - 1e-5f && p.y <= 0.5f + 1e-5f; }));
}

TEST(UiFill, UnitPointsMapThroughTheCorners) {
  // A widget turned a quarter: bottom-left, bottom-right, top-right, top-left on the screen.
  const std::array<glm::vec2, 4> corners = {glm::vec2(10, 10), glm::vec2(10, 30), glm::vec2(-10, 30), glm::vec2(-10, 10)};
  const glm::vec2 centre = platform::UnitToScreen(corners, {0.5f, 0.5f});
  EXPECT_FLOAT_EQ(centre.x, 0.0f);
  EXPECT_FLOAT_EQ(centre.y, 20.0f);
  const glm::vec2 right = platform::UnitToScreen(corners, {1.0f, 0.0f});
  EXPECT_FLOAT_EQ(right.x, 10.0f);
  EXPECT_FLOAT_EQ(right.y, 30.0f);
}
