// The repeating materials: each paints one seamless unit tile of colour slots and
// brightness. Slot 1 is the second colour, 2 a light and 3 a deep shade (described_texture.h).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/window/pattern_drawers.h"

namespace platform::pattern {
namespace {

// Paints material tiles by handing a MaskCanvas functions of position, with x and y running from 0
// to 1 across the tile. Whole-tile passes set brightness (ShadeAll) or mix in a colour slot
// (CoverAll), while small motifs are stamped within a box round their centre (Fill, Light,
// Brighten). Later calls go over earlier ones, so the order of calls inside a painter decides what
// lies on top. Callers come in by name through FindSurface and PaintSurface, which share one
// lookup in the kSurfaces table. Wave and cell counts are mostly whole numbers, so that the
// pattern meets itself where the tile repeats.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTau = 2.0f * kPi;

// Eased step from 0 at e0 to 1 at e1, flat at both ends: Smooth(0.3, 0.9, 0.6) has t = 0.5 and
// gives 0.5. The two edges must differ, since their difference is the divisor.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
// Floor rather than truncation keeps negative input in the same repeat: -0.25 gives 0.75. The
// wrapped distances below depend on this.
float Fract(float x) { return x - std::floor(x); }
// Coverage of a band whose edge is `distance` away (negative inside), a pixel soft.
float Soft(float distance, float px) { return std::clamp(0.5f - distance / px, 0.0f, 1.0f); }

// The i-th of n x n places spread evenly over the tile, each nudged within its cell, so
// scattered motifs neither clump nor line up.
glm::vec2 Spot(int i, int n, Scatter& s) {
  // Expects i below n * n; the painters loop over exactly that many.
  const float cell = 1.0f / static_cast<float>(n);
  const float row = static_cast<float>(i / n);
  // Odd rows shift by half a cell, which can push x past the tile, so it is wrapped on return.
  // With n = 3 and i = 5, x lies between 0.9 and 1.1 before wrapping; y stays below 1 because the
  // nudge ends at 0.8 of a cell.
  const float x = (static_cast<float>(i % n) + 0.5f * static_cast<float>((i / n) % 2) + s.Range(0.2f, 0.8f)) * cell;
  return {x - std::floor(x), (row + s.Range(0.2f, 0.8f)) * cell};
}

void Dot(MaskCanvas& m, int slot, glm::vec2 c, float r, float amount = 1.0f) {
  m.Fill(slot, c - glm::vec2(r), c + glm::vec2(r), [=](glm::vec2 p) { return Circle(p, c, r); }, amount);
}
// The box is a square of the longer radius, so the oval fits in it at any turn.
void Blob(MaskCanvas& m, int slot, glm::vec2 c, glm::vec2 radii, float turn, float amount = 1.0f) {
  const float r = std::max(radii.x, radii.y);
  m.Fill(slot, c - glm::vec2(r), c + glm::vec2(r), [=](glm::vec2 p) { return Ellipse(p, c, radii, turn); }, amount);
}
// `r` is half the line's width. Taking the min and max of the ends lets the line run in any
// direction, and widening by r keeps its edges and ends inside the box.
void Line(MaskCanvas& m, int slot, glm::vec2 a, glm::vec2 b, float r, float amount = 1.0f) {
  m.Fill(slot, glm::min(a, b) - glm::vec2(r), glm::max(a, b) + glm::vec2(r),
         [=](glm::vec2 p) { return Segment(p, a, b, r); }, amount);
}
// A brightened core of 0.35 r with two thin crossing arms that reach out to r.
void Sparkle(MaskCanvas& m, glm::vec2 c, float r) {
  Dot(m, 2, c, r * 0.35f);
  m.Brighten(c - glm::vec2(r), c + glm::vec2(r), [=](glm::vec2 p) { return Circle(p, c, r * 0.35f); }, 1.8f);
  Line(m, 2, c - glm::vec2(r, 0), c + glm::vec2(r, 0), r * 0.08f, 0.9f);
  Line(m, 2, c - glm::vec2(0, r), c + glm::vec2(0, r), r * 0.08f, 0.9f);
}
// Noise from 0 to 1 is centred on a brightness of 1, so the cloth keeps its overall tone: an
// amount of 0.03 varies it between 0.97 and 1.03.
void Fabric(MaskCanvas& m, float amount, int seed) {
  m.ShadeAll([=](glm::vec2 p) { return 1.0f - amount + 2.0f * amount * TileFbm(p, 16, 2, seed); });
}

// Five petals round a heart.
void Flower(MaskCanvas& m, glm::vec2 c, float r, float turn, int petalSlot, int heartSlot) {
  for (int k = 0; k < 5; ++k) {
    // Petals stand 72 degrees apart, each with its long axis pointing away from the heart.
    const float a = turn + kTau * static_cast<float>(k) / 5.0f;
    const glm::vec2 dir(std::cos(a), std::sin(a));
    // Centred 0.55 r out with a half-length of 0.5 r, a petal runs from 0.05 r to 1.05 r, so the
    // flower reaches slightly past r.
    Blob(m, petalSlot, c + dir * (r * 0.55f), {r * 0.5f, r * 0.32f}, a);
  }
  // Painted last, to cover the inner ends of the petals.
  Dot(m, heartSlot, c, r * 0.28f);
}

void Leaf(MaskCanvas& m, int slot, glm::vec2 c, glm::vec2 radii, float turn) {
  Blob(m, slot, c, radii, turn);
  // The bright vein follows the long axis and stops at 0.85 of the half-length, short of the tips.
  const glm::vec2 dir(std::cos(turn), std::sin(turn));
  m.Brighten(c - radii, c + radii, [=](glm::vec2 p) { return Segment(p, c - dir * radii.x * 0.85f, c + dir * radii.x * 0.85f, radii.y * 0.08f); },
             1.3f);
}

// ---- the patterns ----

void Solid(MaskCanvas& m) { Fabric(m, 0.025f, 11); }

// The band is the upper half of each quarter of the tile. At y = 0.15 the fraction is 0.6, which
// is 0.1 inside the band; dividing by 4 turns that into 0.025 of the tile, the unit in which Soft
// measures its one-pixel edge.
void Stripes(MaskCanvas& m) {
  const float px = m.pixel();
  // Four pairs of bands across the tile.
  m.CoverAll(1, [=](glm::vec2 p) { return Soft((std::abs(Fract(p.y * 4.0f) - 0.75f) - 0.25f) / 4.0f, px); });
  Fabric(m, 0.03f, 3);
}

// Four planks lie side by side across x and run along y. Each is cut into two half-tile pieces at
// an offset of its own.
void Planks(MaskCanvas& m) {
  const float px = m.pixel();
  constexpr int kPlanks = 4;
  m.CoverAll(1, [=](glm::vec2 p) {
    // Wood grain: warped lines along the plank, the second colour in their dark streaks.
    const float warp = 5.0f * TileFbm(glm::vec2(p.x, p.y * 0.25f), 4, 3, 5);
    // 36 waves across the tile make nine grain lines per plank, bent by the warp. Squeezing y in
    // the warp's noise makes the bends long and slow along the plank.
    const float grain = 0.5f + 0.5f * std::sin(kTau * (p.x * 36.0f + warp));
    return 0.35f * Smooth(0.55f, 1.0f, grain);
  });
  m.ShadeAll([=](glm::vec2 p) {
    const int plank = static_cast<int>(std::floor(p.x * kPlanks));
    // This Hash call must stay the same as the one in the joint pass below, or the change of tone
    // between pieces would miss the drawn joint.
    const float joint = Hash(plank, 0, 7);
    // With a joint at 0.3, y = 0.5 falls in piece 0, while 0.9 and 0.1 both fall in piece 1, which
    // runs round the tile's edge.
    const int piece = Fract(p.y - joint) < 0.5f ? 0 : 1;
    return 0.9f + 0.16f * Hash(plank, piece, 9) + 0.05f * (TileNoise(p, 32, 2) - 0.5f);
  });
  m.CoverAll(3, [=](glm::vec2 p) {
    const float across = Fract(p.x * kPlanks);
    // Distance to the nearer long edge, divided by the plank count to get back to tile units: x =
    // 0.26 is 0.04 into its plank, so 0.01 from the seam.
    const float seam = std::min(across, 1.0f - across) / kPlanks;
    const int plank = static_cast<int>(std::floor(p.x * kPlanks));
    const float joint = Hash(plank, 0, 7);
    // Wrapped distance to the joint; `end` then also takes in the second joint, half a tile
    // further on.
    const float along = std::abs(Fract(p.y - joint + 0.5f) - 0.5f);
    const float end = std::min(along, std::abs(Fract(p.y - joint) - 0.5f));
    return 0.75f * std::max(Soft(seam - 0.002f, px), Soft(end - 0.002f, px));
  });
}

// Light specks are painted after the dark ones and more strongly, so they win where the two
// overlap.
void Grain(MaskCanvas& m) {
  m.ShadeAll([](glm::vec2 p) { return 0.94f + 0.12f * TileFbm(p, 6, 3, 21); });
  Scatter s(21);
  for (int i = 0; i < 420; ++i) Dot(m, 3, {s.Next(), s.Next()}, s.Range(0.002f, 0.005f), 0.35f);
  for (int i = 0; i < 260; ++i) Dot(m, 2, {s.Next(), s.Next()}, s.Range(0.002f, 0.005f), 0.6f);
}

void Waves(MaskCanvas& m) {
  const float px = m.pixel();
  m.ShadeAll([](glm::vec2 p) { return 0.9f + 0.16f * TileFbm(p, 3, 3, 31) + 0.04f * std::sin(kTau * p.y * 6.0f); });
  // Draws the nearest of six wavy lines. Taking the minimum distance, rather than a pass per line,
  // gives one even coverage.
  m.CoverAll(2, [=](glm::vec2 p) {
    float best = 1.0f;
    for (int k = 0; k < 6; ++k) {
      const float y0 = (static_cast<float>(k) + 0.5f) / 6.0f + 0.02f * std::sin(kTau * (2.0f * p.x + 0.37f * static_cast<float>(k)));
      // Distance the short way round the tile: y = 0.99 and y0 = 0.01 are 0.02 apart, not 0.98.
      const float dy = std::abs(Fract(p.y - y0 + 0.5f) - 0.5f);
      best = std::min(best, dy);
    }
    return 0.75f * Soft(best - 0.005f, px);
  });
}

void Weave(MaskCanvas& m) {
  // Must stay even: with an odd count the checkerboard of threads would put two like cells
  // together at the seam.
  constexpr float n = 6.0f;
  const float px = m.pixel();
  m.ShadeAll([=](glm::vec2 p) {
    const int i = static_cast<int>(std::floor(p.x * n));
    const int j = static_cast<int>(std::floor(p.y * n));
    const bool along = (i + j) % 2 == 0;
    const float t = Fract(along ? p.y * n : p.x * n);
    // Rounds each thread: brightness is 0.74 at its edges and 1.10 along its middle. `along` swaps
    // the axis from cell to cell, giving the over and under of the weave.
    return 0.74f + 0.36f * std::sin(kPi * t);
  });
  m.CoverAll(1, [=](glm::vec2 p) {
    const int i = static_cast<int>(std::floor(p.x * n));
    const int j = static_cast<int>(std::floor(p.y * n));
    return (i + j) % 2 == 0 ? 0.3f : 0.0f;
  });
  // Thin dark gaps on the cell borders, with distances divided by n to be in tile units.
  m.CoverAll(3, [=](glm::vec2 p) {
    const float gx = std::min(Fract(p.x * n), 1.0f - Fract(p.x * n)) / n;
    const float gy = std::min(Fract(p.y * n), 1.0f - Fract(p.y * n)) / n;
    return 0.5f * Soft(std::min(gx, gy) - 0.002f, px);
  });
}

// How far `p` lies inside the nearer of two ovals per cell, leaning apart from the cell's
// middle (under 1: inside): the V of a knit stitch, a braid's two strands.
float MirroredOvals(glm::vec2 p, float cols, float rows, float apart, float lean, glm::vec2 radii) {
  // Position within the cell, from -0.5 to 0.5 on both axes. Offsets and radii are in these cell
  // units, so a cell that is not square stretches the ovals.
  const glm::vec2 cell(Fract(p.x * cols) - 0.5f, Fract(p.y * rows) - 0.5f);
  float v = 10.0f;
  for (float side : {-1.0f, 1.0f}) {
    glm::vec2 q = cell - glm::vec2(side * apart, 0.0f);
    q = Turn(q, glm::vec2(0.0f), side * lean);
    // Dividing by the radii makes the oval's edge lie at length 1. Only the cell's own two ovals
    // are tested, so one that reaches past the border is cut off there and the next cell's takes
    // over.
    v = std::min(v, glm::length(q / radii));
  }
  return v;
}

// Rows of V-shaped stitches.
void Knit(MaskCanvas& m) {
  constexpr float cols = 8.0f;
  // A multiple of 5, so the coloured rows (0 and 5) stay evenly spaced where the tile repeats.
  constexpr float rows = 10.0f;
  m.ShadeAll([=](glm::vec2 p) {
    const float v = MirroredOvals(p, cols, rows, 0.24f, 0.6f, {0.23f, 0.55f});
    // Yarn shades from 1.12 at an oval's middle to 0.80 at its edge, with 0.72 in the gaps
    // between.
    return v < 1.0f ? 1.12f - 0.32f * v * v : 0.72f;
  });
  m.CoverAll(1, [=](glm::vec2 p) {
    const int row = static_cast<int>(std::floor(p.y * rows));
    return row % 5 == 0 ? 0.85f : 0.0f;
  });
}

void Dots(MaskCanvas& m) {
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      // Odd rows are shifted by half a step, so for i = 3, j = 1 the centre is at x = 1.0, right
      // on the seam.
      const glm::vec2 c((static_cast<float>(i) + 0.5f + 0.5f * static_cast<float>(j % 2)) / 4.0f, (static_cast<float>(j) + 0.5f) / 4.0f);
      Dot(m, 1, c, 0.06f);
    }
  Fabric(m, 0.03f, 41);
}

void Metal(MaskCanvas& m) {
  m.ShadeAll([](glm::vec2 p) {
    const int row = static_cast<int>(std::floor(p.y * 128.0f));
    // Brightness streaks that run along x. Neighbouring rows share one of their two hashes, which
    // softens the steps between them, and masking with 127 makes the last row blend into row 0.
    const float streak = 0.5f * (Hash(row & 127, 0, 51) + Hash((row + 1) & 127, 0, 51));
    return 0.9f + 0.12f * streak + 0.08f * TileNoise(p, 3, 52);
  });
}

void Glow(MaskCanvas& m) {
  m.ShadeAll([](glm::vec2 p) { return 0.96f + 0.1f * TileFbm(p, 4, 2, 61); });
  m.CoverAll(2, [](glm::vec2 p) { return 0.3f * Smooth(0.3f, 0.9f, TileFbm(p, 2, 2, 62)); });
}

void Floral(MaskCanvas& m) {
  Fabric(m, 0.02f, 71);
  Scatter s(71);
  for (int i = 0; i < 9; ++i) {
    const glm::vec2 c = Spot(i, 3, s);
    const float r = s.Range(0.055f, 0.08f);
    // Painted before the flower so that the petals cover its inner end. Its turn of -0.6 nearly
    // matches the direction of its offset, so the leaf points away from the heart.
    Leaf(m, 3, c + glm::vec2(r * 0.9f, -r * 0.7f), {r * 0.6f, r * 0.22f}, -0.6f);
    Flower(m, c, r, s.Range(0.0f, kTau), 1, 2);
  }
}

void Leather(MaskCanvas& m) {
  // Brightness climbs from 0.86 where TileCells gives 0 to 1.04 at 0.7 and above, so low values
  // form the dark creases.
  m.ShadeAll([](glm::vec2 p) { return 0.86f + 0.18f * Smooth(0.0f, 0.7f, TileCells(p, 14, 81)) + 0.04f * TileNoise(p, 8, 82); });
}

void Sequins(MaskCanvas& m) {
  // An even count keeps the half-step shift of odd rows going across the seam.
  constexpr int n = 10;
  const float r = 0.062f;
  Scatter s(91);
  for (int j = n - 1; j >= 0; --j)  // the lower rows lie over the upper ones
    for (int i = 0; i < n; ++i) {
      const glm::vec2 c((static_cast<float>(i) + 0.5f * static_cast<float>(j % 2)) / n, static_cast<float>(j) / n);
      // The highlight sits up and to the left of the middle: 1.22 at its centre, falling evenly to
      // about 0.78 at the far rim.
      m.Light(c - glm::vec2(r), c + glm::vec2(r), [=](glm::vec2 p) { return Circle(p, c, r); },
              [=](glm::vec2 p) { return 0.72f + 0.5f * std::clamp(1.0f - glm::length(p - c - glm::vec2(-0.3f, 0.3f) * r) / (1.6f * r), 0.0f, 1.0f); });
      // Taking the absolute distance turns the disc into an outline, within 0.004 of the rim.
      m.Fill(3, c - glm::vec2(r), c + glm::vec2(r), [=](glm::vec2 p) { return std::abs(Circle(p, c, r)) - 0.004f; }, 0.35f);
      // Roughly one sequin in five gets a sparkle, placed on its highlight.
      if (s.Next() < 0.18f) Sparkle(m, c + glm::vec2(-0.3f, 0.3f) * r, r * 0.6f);
    }
}

void Gloss(MaskCanvas& m) { m.ShadeAll([](glm::vec2 p) { return 0.98f + 0.04f * TileFbm(p, 2, 2, 101); }); }

void Galaxy(MaskCanvas& m) {
  // Clouds of the second colour, only where the noise rises above 0.35; the stars go on after
  // them.
  m.CoverAll(1, [](glm::vec2 p) { return 0.9f * Smooth(0.35f, 0.72f, TileFbm(p, 3, 4, 111)); });
  m.ShadeAll([](glm::vec2 p) { return 0.72f + 0.36f * TileFbm(p, 4, 3, 112); });
  Scatter s(113);
  for (int i = 0; i < 70; ++i) {
    const glm::vec2 c(s.Next(), s.Next());
    const float r = s.Range(0.002f, 0.006f);
    Dot(m, 2, c, r);
    m.Brighten(c - glm::vec2(r), c + glm::vec2(r), [=](glm::vec2 p) { return Circle(p, c, r); }, 1.9f);
  }
  for (int i = 0; i < 5; ++i) Sparkle(m, {s.Next(), s.Next()}, s.Range(0.02f, 0.035f));
}

void Plaid(MaskCanvas& m) {
  const float px = m.pixel();
  // A band that wraps round the tile: t = 0.95 is 0.25 away from a centre of 0.2, not 0.75.
  auto band = [=](float t, float centre, float half) { return Soft(std::abs(Fract(t - centre + 0.5f) - 0.5f) - half, px); };
  // The wide bands are two passes, so their crossings are tinted twice, as in woven cloth. The
  // thin lines below take a maximum instead and stay even where they cross.
  m.CoverAll(1, [=](glm::vec2 p) { return 0.55f * band(p.x, 0.2f, 0.12f); });
  m.CoverAll(1, [=](glm::vec2 p) { return 0.55f * band(p.y, 0.2f, 0.12f); });
  m.CoverAll(3, [=](glm::vec2 p) { return 0.6f * std::max(band(p.x, 0.62f, 0.01f), band(p.y, 0.62f, 0.01f)); });
  m.CoverAll(2, [=](glm::vec2 p) { return 0.7f * std::max(band(p.x, 0.85f, 0.006f), band(p.y, 0.85f, 0.006f)); });
  m.ShadeAll([](glm::vec2 p) { return 0.97f + 0.05f * std::sin(kTau * (p.x + p.y) * 40.0f); });
}

void Tropical(MaskCanvas& m) {
  Fabric(m, 0.02f, 121);
  Scatter s(121);
  for (int i = 0; i < 9; ++i) Leaf(m, i % 3 == 0 ? 1 : 3, Spot(i, 3, s), {0.13f, 0.05f}, s.Range(0.0f, kTau));
  // The flowers draw from a sequence of their own, so changing the leaves does not move them. They
  // come second, to lie over the leaves.
  Scatter f(122);
  for (int i = 0; i < 4; ++i) Flower(m, Spot(i, 2, f), f.Range(0.06f, 0.08f), f.Range(0.0f, kTau), 2, 1);
}

void Feathers(MaskCanvas& m) {
  constexpr int rows = 6;
  constexpr int cols = 5;
  const glm::vec2 radii(0.1f, 0.19f);
  // From the top row down, each row over the one above, like a bird's plumage.
  for (int j = rows; j >= 0; --j)
    for (int i = 0; i <= cols; ++i) {
      // Both loops include their end values, so shapes are drawn on both opposite edges of the
      // tile. `rows` is even, which gives rows 0 and 6 the same shift and so the same places once
      // the tile repeats.
      const glm::vec2 c((static_cast<float>(i) + 0.5f * static_cast<float>(j % 2)) / cols, static_cast<float>(j) / rows);
      auto shape = [=](glm::vec2 p) { return Ellipse(p, c, radii); };
      // Resets the area to the base colour first, hiding the tint and quills of the row beneath.
      m.Fill(0, c - radii, c + radii, shape);
      m.Light(c - radii, c + radii, shape, [=](glm::vec2 p) {
        // Brightest along the feather's middle and towards its tip: 0.72 at the sides near the
        // top, up to 1.14 at the very tip.
        const float across = std::clamp(1.0f - std::abs(p.x - c.x) / radii.x, 0.0f, 1.0f);
        const float down = std::clamp((c.y + radii.y - p.y) / (2.0f * radii.y), 0.0f, 1.0f);
        return 0.72f + 0.3f * across + 0.12f * down;
      });
      // The larger of two distances is the overlap of two shapes: here the feather and everything
      // below a level line, which tints just the tip.
      m.Fill(1, c - radii, c + radii, [=](glm::vec2 p) { return std::max(shape(p), p.y - (c.y - radii.y * 0.55f)); }, 0.45f);
      Line(m, 3, c + glm::vec2(0.0f, radii.y * 0.2f), c - glm::vec2(0.0f, radii.y * 0.9f), 0.0025f, 0.45f);
    }
}

// Loose ringlets: wavy locks in soft light and shade, with open curls of the second colour
// scattered over them at odd sizes and turns; no rows of shaded rings, which read as dimples.
void Curls(MaskCanvas& m) {
  m.ShadeAll([](glm::vec2 p) {
    const float warp = 1.4f * TileFbm(p, 4, 2, 131);
    return 0.9f + 0.14f * (0.5f + 0.5f * std::sin(kTau * (p.x * 6.0f + std::sin(kTau * p.y * 3.0f) * 0.35f + warp)));
  });
  Scatter s(132);
  for (int i = 0; i < 16; ++i) {
    const glm::vec2 c = Spot(i, 4, s);
    const float r = s.Range(0.05f, 0.085f);
    const float from = s.Range(0.0f, kTau);
    // In radians, about 229 to 298 degrees, so a curl never closes into a ring.
    const float span = s.Range(4.0f, 5.2f);
    // The box is 1.3 r because the stroke has width and reaches beyond r.
    m.Fill(1, c - glm::vec2(r * 1.3f), c + glm::vec2(r * 1.3f), [=](glm::vec2 p) { return Arc(p, c, r, from, span, 0.011f); },
           0.45f);
  }
}

void Strands(MaskCanvas& m) {
  m.ShadeAll([](glm::vec2 p) {
    const float warp = 1.5f * TileFbm(glm::vec2(p.x, p.y * 0.5f), 4, 2, 141);
    return 0.84f + 0.24f * (0.5f + 0.5f * std::sin(kTau * (p.x * 23.0f + warp)));
  });
  // Tinted streaks with their own wave count and noise seed, so they do not simply follow the
  // light and dark strands. Only the crests of the wave, above 0.72, take colour.
  m.CoverAll(1, [](glm::vec2 p) {
    const float warp = 1.2f * TileFbm(glm::vec2(p.x, p.y * 0.5f), 4, 2, 142);
    return 0.6f * Smooth(0.72f, 1.0f, 0.5f + 0.5f * std::sin(kTau * (p.x * 11.0f + warp)));
  });
}

void Braid(MaskCanvas& m) {
  constexpr int cols = 3;
  constexpr int rows = 6;
  m.ShadeAll([=](glm::vec2 p) {
    const float v = MirroredOvals(p, cols, rows, 0.18f, 0.7f, {0.3f, 0.6f});
    return v < 1.0f ? 1.12f - 0.34f * v * v : 0.7f;
  });
  // Six tinted streaks across the tile, two for each of the three braids.
  m.CoverAll(1, [=](glm::vec2 p) { return 0.5f * Smooth(0.6f, 1.0f, std::sin(kTau * p.x * 2.0f * cols)); });
}

void Paisley(MaskCanvas& m) {
  Fabric(m, 0.02f, 151);
  Scatter s(151);
  for (int i = 0; i < 9; ++i) {
    const glm::vec2 c = Spot(i, 3, s);
    const float r = s.Range(0.05f, 0.065f);
    const float turn = s.Range(0.0f, kTau);
    const glm::vec2 dir(std::cos(turn), std::sin(turn));
    // Returns a distance function for the drop at a given scale. Everything is captured by value,
    // so the result does not depend on `drop` itself.
    auto drop = [=](float scale) {
      return [=](glm::vec2 p) {
        const float body = Circle(p, c, r * scale);
        // A long oval set off to one side and leaning 0.35 radians from that direction; joined to
        // the round body by the minimum, it makes the bent tail.
        const float tail = Ellipse(p, c + dir * (r * scale * 0.9f), {r * scale * 1.3f, r * scale * 0.45f}, turn + 0.35f);
        return std::min(body, tail);
      };
    };
    // The tail reaches at most 0.9 r + 1.3 r = 2.2 r from the centre, so this box holds it at any
    // turn.
    const glm::vec2 box(r * 2.6f);
    m.Fill(1, c - box, c + box, drop(1.0f));
    // The same drop at 0.6 scale, laid inside the first as a lighter middle.
    m.Fill(2, c - box, c + box, drop(0.6f));
    Dot(m, 3, c, r * 0.25f);
  }
}

void Linen(MaskCanvas& m) {
  m.ShadeAll([](glm::vec2 p) {
    const float weave = std::sin(kTau * p.x * 32.0f) * std::sin(kTau * p.y * 32.0f);
    // Squeezing x stretches the noise into streaks along x, like uneven threads. Subtracting 0.5
    // lets them both lighten and darken.
    const float slub = TileNoise(glm::vec2(p.x * 0.25f, p.y), 32, 161);
    return 0.95f + 0.04f * weave + 0.07f * (slub - 0.5f);
  });
}

void Wool(MaskCanvas& m) {
  m.ShadeAll([](glm::vec2 p) { return 0.84f + 0.26f * TileFbm(p, 16, 3, 171); });
  Scatter s(171);
  for (int i = 0; i < 140; ++i) {
    const glm::vec2 a(s.Next(), s.Next());
    const float t = s.Range(0.0f, kTau);
    // Short, faint fibres, 0.03 of the tile long, in random directions.
    Line(m, 2, a, a + 0.03f * glm::vec2(std::cos(t), std::sin(t)), 0.002f, 0.3f);
  }
}

void Silk(MaskCanvas& m) {
  m.ShadeAll([](glm::vec2 p) { return 1.0f + 0.1f * std::sin(kTau * (p.y + 0.25f * TileFbm(p, 2, 2, 181))); });
  // Uses the same wave and noise arguments as the shading above, so the sheen falls on the bright
  // folds. Change both together.
  m.CoverAll(2, [](glm::vec2 p) { return 0.18f * Smooth(0.4f, 1.0f, std::sin(kTau * (p.y + 0.25f * TileFbm(p, 2, 2, 181)))); });
}

void Glitter(MaskCanvas& m) {
  m.ShadeAll([](glm::vec2 p) { return 0.95f + 0.08f * TileNoise(p, 16, 191); });
  Scatter s(191);
  // Dark flecks first, so the more numerous bright ones lie over them.
  for (int i = 0; i < 200; ++i) Dot(m, 3, {s.Next(), s.Next()}, s.Range(0.003f, 0.006f), 0.45f);
  for (int i = 0; i < 480; ++i) {
    const glm::vec2 c(s.Next(), s.Next());
    const float r = s.Range(0.003f, 0.007f);
    Dot(m, 2, c, r, 0.9f);
    m.Brighten(c - glm::vec2(r), c + glm::vec2(r), [=](glm::vec2 p) { return Circle(p, c, r); }, 1.5f);
  }
}

void CanvasCloth(MaskCanvas& m) {
  m.ShadeAll([](glm::vec2 p) {
    const float weave = std::sin(kTau * p.x * 20.0f) * std::sin(kTau * p.y * 20.0f);
    return 0.95f + 0.06f * weave + 0.05f * (TileNoise(p, 16, 201) - 0.5f);
  });
}

void Velvet(MaskCanvas& m) { m.ShadeAll([](glm::vec2 p) { return 0.8f + 0.32f * TileFbm(p, 3, 3, 211); }); }

void Scales(MaskCanvas& m) {
  constexpr int cols = 6;
  constexpr int rows = 8;
  const float r = 0.09f;
  // Painted from the top row down with both end rows included, as in Feathers, so lower scales
  // overlap the upper ones.
  for (int j = rows; j >= 0; --j)
    for (int i = 0; i <= cols; ++i) {
      const glm::vec2 c((static_cast<float>(i) + 0.5f * static_cast<float>(j % 2)) / cols, static_cast<float>(j) / rows);
      auto shape = [=](glm::vec2 p) { return Circle(p, c, r); };
      m.Fill(0, c - glm::vec2(r), c + glm::vec2(r), shape);
      // Darkest at a scale's top and brightest at its lower rim, from 0.72 to 1.17.
      m.Light(c - glm::vec2(r), c + glm::vec2(r), shape, [=](glm::vec2 p) { return 0.72f + 0.45f * std::clamp((c.y + r - p.y) / (2.0f * r), 0.0f, 1.0f); });
      m.Fill(1, c - glm::vec2(r), c + glm::vec2(r), [=](glm::vec2 p) { return std::max(shape(p), p.y - (c.y - r * 0.35f)); }, 0.35f);
      // A thin outline goes on last, over the tint, to keep neighbouring scales apart.
      m.Fill(3, c - glm::vec2(r), c + glm::vec2(r), [=](glm::vec2 p) { return std::abs(shape(p)) - 0.003f; }, 0.4f);
    }
}

void Leaves(MaskCanvas& m) {
  Fabric(m, 0.02f, 221);
  Scatter s(221);
  for (int i = 0; i < 16; ++i) Leaf(m, i % 4 == 0 ? 3 : 1, Spot(i, 4, s), {0.055f, 0.022f}, s.Range(0.0f, kTau));
}

void Denim(MaskCanvas& m) {
  // Adding x and y makes diagonal ribs, and 24 whole waves along each axis let them continue
  // across the seams.
  m.ShadeAll([](glm::vec2 p) { return 0.92f + 0.08f * std::sin(kTau * (p.x + p.y) * 24.0f) + 0.06f * (TileFbm(p, 4, 2, 231) - 0.5f); });
  m.CoverAll(2, [](glm::vec2 p) { return 0.3f * Smooth(0.7f, 0.95f, TileNoise(p, 48, 232)); });
}

void Tulle(MaskCanvas& m) {
  const float px = m.pixel();
  m.CoverAll(2, [=](glm::vec2 p) {
    auto line = [](float t) { return std::abs(Fract(t + 0.5f) - 0.5f); };
    // Three sets of lines, level and along both diagonals, make a net of triangles. Each `line` is
    // the distance to the nearest whole number, divided by 16 for tile units; the diagonals come
    // out thinner, as x + y changes faster than true distance.
    const float d = std::min({line(p.y * 16.0f), line((p.x + p.y) * 16.0f), line((p.x - p.y) * 16.0f)}) / 16.0f;
    return 0.45f * Soft(d - 0.0015f, px);
  });
}

void Stars(MaskCanvas& m) {
  Fabric(m, 0.02f, 241);
  Scatter s(241);
  for (int i = 0; i < 9; ++i) {
    const glm::vec2 c = Spot(i, 3, s);
    const float r = s.Range(0.035f, 0.06f);
    const float turn = s.Range(0.0f, kTau);
    // The inner corners lie at 0.45 of the outer radius, and the box of r holds the star at any
    // turn.
    m.Fill(1, c - glm::vec2(r), c + glm::vec2(r), [=](glm::vec2 p) { return Star(p, c, r, r * 0.45f, 5, turn); });
  }
  for (int i = 0; i < 24; ++i) Dot(m, 2, {s.Next(), s.Next()}, s.Range(0.003f, 0.006f));
}

void Satin(MaskCanvas& m) {
  m.ShadeAll([](glm::vec2 p) { return 1.0f + 0.08f * std::sin(kTau * (p.x + 0.3f * TileFbm(p, 2, 2, 251))); });
}

void Pearl(MaskCanvas& m) {
  m.ShadeAll([](glm::vec2 p) { return 1.02f + 0.06f * TileFbm(p, 2, 2, 261); });
  m.CoverAll(2, [](glm::vec2 p) { return 0.35f * TileFbm(p, 2, 3, 262); });
}

// Square floor tiles in two colours, checked, with a thin grout line.
void Tiles(MaskCanvas& m) {
  const float px = m.pixel();
  // Even, so that the two colours still alternate across the seam.
  constexpr float kTiles = 4.0f;
  m.CoverAll(1, [=](glm::vec2 p) {
    const int x = static_cast<int>(std::floor(p.x * kTiles));
    const int y = static_cast<int>(std::floor(p.y * kTiles));
    return ((x + y) & 1) ? 1.0f : 0.0f;
  });
  m.ShadeAll([=](glm::vec2 p) {
    // Distance to the nearest grid line in tile units: x = 0.26 is 0.01 from the line at 0.25. The
    // grout is drawn by darkening, so it shows on both colours.
    const float gx = std::abs(Fract(p.x * kTiles + 0.5f) - 0.5f) / kTiles;
    const float gy = std::abs(Fract(p.y * kTiles + 0.5f) - 0.5f) / kTiles;
    const float grout = Soft(std::min(gx, gy) - 0.004f, px);
    return 1.0f - 0.18f * grout + 0.04f * (TileNoise(p, 16, 271) - 0.5f);
  });
}

// Ties a material's name to its look and its painter. A plain function pointer lets the whole
// table be constexpr; a new material needs a row there to be found.
struct Entry {
  std::string_view name;
  SurfaceLook look;
  void (*paint)(MaskCanvas&);
};

// The tile of clothes fits a hand-sized piece of cloth; floors and sea are bigger.
constexpr Entry kSurfaces[] = {
    {"solid", {0.3f, 0.15f, 0.0f}, Solid},       {"stripes", {0.3f, 0.15f, 0.0f}, Stripes},
    {"planks", {2.4f, 0.25f, 0.0f}, Planks},     {"grain", {0.6f, 0.05f, 0.0f}, Grain},
    {"waves", {0.9f, 0.55f, 0.1f}, Waves},       {"weave", {0.18f, 0.1f, 0.0f}, Weave},
    {"knit", {0.16f, 0.05f, 0.0f}, Knit},        {"dots", {0.2f, 0.15f, 0.0f}, Dots},
    {"metal", {0.5f, 0.9f, 0.0f}, Metal},        {"glow", {0.4f, 0.3f, 0.65f}, Glow},
    {"floral", {0.3f, 0.15f, 0.0f}, Floral},     {"leather", {0.25f, 0.5f, 0.0f}, Leather},
    {"sequins", {0.1f, 0.8f, 0.05f}, Sequins},   {"gloss", {0.4f, 0.85f, 0.0f}, Gloss},
    {"galaxy", {0.5f, 0.4f, 0.3f}, Galaxy},      {"plaid", {0.3f, 0.1f, 0.0f}, Plaid},
    {"tropical", {0.4f, 0.15f, 0.0f}, Tropical}, {"feathers", {0.2f, 0.2f, 0.0f}, Feathers},
    {"curls", {0.2f, 0.25f, 0.0f}, Curls},      {"strands", {0.16f, 0.35f, 0.0f}, Strands},
    {"braid", {0.12f, 0.3f, 0.0f}, Braid},       {"paisley", {0.3f, 0.15f, 0.0f}, Paisley},
    {"linen", {0.08f, 0.05f, 0.0f}, Linen},      {"wool", {0.12f, 0.02f, 0.0f}, Wool},
    {"silk", {0.5f, 0.6f, 0.0f}, Silk},          {"glitter", {0.12f, 0.7f, 0.1f}, Glitter},
    {"canvas", {0.08f, 0.05f, 0.0f}, CanvasCloth}, {"velvet", {0.4f, 0.1f, 0.0f}, Velvet},
    {"scales", {0.14f, 0.6f, 0.0f}, Scales},     {"leaves", {0.3f, 0.15f, 0.0f}, Leaves},
    {"denim", {0.08f, 0.1f, 0.0f}, Denim},       {"tulle", {0.05f, 0.2f, 0.0f}, Tulle},
    {"stars", {0.3f, 0.2f, 0.05f}, Stars},       {"satin", {0.5f, 0.75f, 0.0f}, Satin},
    {"pearl", {0.4f, 0.8f, 0.1f}, Pearl},        {"tiles", {2.0f, 0.3f, 0.0f}, Tiles},
};

// Exact, case-sensitive match by walking the table; if a name were listed twice, the first row
// would win.
const Entry* Find(std::string_view name) {
  for (const Entry& e : kSurfaces)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace

// Null for an unknown name. Otherwise it points into the constant table, so the caller must not
// free it and it stays valid for the whole run.
const SurfaceLook* FindSurface(std::string_view name) {
  const Entry* e = Find(name);
  return e ? &e->look : nullptr;
}

// Returns false for an unknown name and leaves the canvas untouched.
bool PaintSurface(std::string_view name, MaskCanvas& canvas) {
  const Entry* e = Find(name);
  if (!e) return false;
  e->paint(canvas);
  return true;
}

}  // namespace platform::pattern
