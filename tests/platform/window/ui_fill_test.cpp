#include <gtest/gtest.h>

#include <cmath>
#include <optional>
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

TEST(UiFill, RectangularFillsShowTheirRectangleAndRadialOnesNone) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    std::optional<platform::UnitRect> shown;
  };
  const Case cases[] = {
      {FillMethod::None, 0, 0.0f, platform::UnitRect{{0, 0}, {1, 1}}},
      {FillMethod::Horizontal, 0, 0.3f, platform::UnitRect{{0, 0}, {0.3f, 1}}},
      {FillMethod::Horizontal, 1, 0.3f, platform::UnitRect{{0.7f, 0}, {1, 1}}},
      {FillMethod::Vertical, 2, 0.4f, platform::UnitRect{{0, 0}, {1, 0.4f}}},
      {FillMethod::Vertical, -1, 0.4f, platform::UnitRect{{0, 0.6f}, {1, 1}}},
      {FillMethod::Horizontal, 0, 1.5f, platform::UnitRect{{0, 0}, {1, 1}}},
      {FillMethod::Horizontal, 0, 0.0f, std::nullopt},
      {FillMethod::Radial360, 0, 0.5f, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                    << " amount " << c.amount);
    const std::optional<platform::UnitRect> shown = platform::FilledRect(c.method, c.origin, c.amount);
    ASSERT_EQ(shown.has_value(), c.shown.has_value());
    if (!shown) continue;
    EXPECT_NEAR(shown->lo.x, c.shown->lo.x, 1e-6f);
    EXPECT_NEAR(shown->lo.y, c.shown->lo.y, 1e-6f);
    EXPECT_NEAR(shown->hi.x, c.shown->hi.x, 1e-6f);
    EXPECT_NEAR(shown->hi.y, c.shown->hi.y, 1e-6f);
  }
}

namespace {

// The area of a closed outline (shoelace); negative when it runs clockwise (v up).
float SignedArea(const std::vector<glm::vec2>& outline) {
  float twice = 0.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2& a = outline[i];
    const glm::vec2& b = outline[(i + 1) % outline.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice * 0.5f;
}

}  // namespace

TEST(UiFill, RoundedOutlinesCutTheirCornersByTheRadiusInLayoutUnits) {
  // A 400 x 100 widget with 50-unit corners: a pill. Its area is the square less the
  // corners' missing bits: (4 - pi) r^2 of 40000 units^2 in all.
  const glm::vec2 size(400, 100);
  const std::vector<glm::vec2> pill = platform::RoundedOutline({}, size, 50.0f, 64);
  ASSERT_EQ(pill.size(), 4u * 65u - 2u) << "the arcs meet at the ends' middles, each point once";
  const float expected = 1.0f - (4.0f - 3.14159265f) * 50.0f * 50.0f / 40000.0f;
  EXPECT_NEAR(-SignedArea(pill), expected, 1e-3f) << "clockwise, with the corners cut";
  for (const glm::vec2& p : pill) {
    EXPECT_GE(p.x, -1e-5f);
    EXPECT_LE(p.x, 1.0f + 1e-5f);
    EXPECT_GE(p.y, -1e-5f);
    EXPECT_LE(p.y, 1.0f + 1e-5f);
  }
  // The first point is the left end of the top-left arc: at the left edge, one radius below the top.
  EXPECT_NEAR(pill.front().x, 0.0f, 1e-6f);
  EXPECT_NEAR(pill.front().y, 0.5f, 1e-6f);

  for (size_t i = 0; i < pill.size(); ++i)
    EXPECT_GT(glm::length(pill[i] - pill[(i + 1) % pill.size()]), 1e-6f) << "no zero-length side at " << i;
  // A radius larger than half the short side is held there.
  EXPECT_NEAR(SignedArea(platform::RoundedOutline({}, size, 500.0f, 64)), SignedArea(pill), 1e-5f);
  // No radius: the four corners, clockwise from the top-left.
  const std::vector<glm::vec2> square = platform::RoundedOutline({{0.25f, 0}, {0.75f, 1}}, size, 0.0f, 8);
  ASSERT_EQ(square.size(), 4u);
  EXPECT_EQ(square[0], glm::vec2(0.25f, 1.0f));
  EXPECT_EQ(square[2], glm::vec2(0.75f, 0.0f));
  EXPECT_NEAR(-SignedArea(square), 0.5f, 1e-6f);
}
