#pragma once
// What the texture patterns are painted with: shapes given by signed distance (negative
// inside), covered with smooth edges a pixel wide, on a canvas that may wrap around (a tile
// that repeats) and spans `extent` design units (a unit tile, or a face's degrees). No GL.
//
// Two canvases share the shapes: a MaskCanvas paints colour slots and brightness (the
// colours come later, from the material), a PictureCanvas paints real colours with alpha.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace platform::pattern {

// ---- distances (design units; negative inside) ----
float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii, float turnRadians = 0.0f);
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float corner = 0.0f, float turnRadians = 0.0f);
// A stroke from a to b, `radius` thick on each side, round ends.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// A stroke along a circle's arc: from `fromRadians` over `spanRadians` (counter-clockwise
// with y up), round ends.
float Arc(glm::vec2 p, glm::vec2 centre, float radius, float fromRadians, float spanRadians, float thickness);
// A convex or concave polygon (even-odd inside).
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points);
float Star(glm::vec2 p, glm::vec2 centre, float outer, float inner, int points, float turnRadians = 0.0f);
float Heart(glm::vec2 p, glm::vec2 centre, float size);
// Turns p about `centre`.
glm::vec2 Turn(glm::vec2 p, glm::vec2 centre, float radians);

// ---- noise that repeats every `period` lattice cells over the unit tile ----
float Hash(int x, int y, int seed);
// Smooth value noise over the unit square with `period` cells each way, 0..1, seamless.
float TileNoise(glm::vec2 uv, int period, int seed);
// Several octaves of it, 0..1.
float TileFbm(glm::vec2 uv, int period, int octaves, int seed);
// Distance to the nearest of `period` x `period` jittered points, seamless (cells of 1/period).
float TileCells(glm::vec2 uv, int period, int seed);

// A deterministic random stream for scattering shapes.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float Next();  // 0..1
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t state_;
};

class Canvas {
 public:
  Canvas(int width, int height, glm::vec2 extent, bool wrap);
  int width() const { return width_; }
  int height() const { return height_; }
  glm::vec2 extent() const { return extent_; }
  float pixel() const { return extent_.x / static_cast<float>(width_); }
  // The design point at the centre of a pixel (row 0 at y = 0, the bottom).
  glm::vec2 At(int x, int y) const;

  // Calls cover(index, coverage, p) for every pixel the shape between lo and hi reaches,
  // with the distance function `distance(p)` (p: the pixel's design point); on a wrapping
  // canvas the shape wraps round.
  template <class Distance, class Cover>
  void Shape(glm::vec2 lo, glm::vec2 hi, const Distance& distance, const Cover& cover) const {
    const float px = pixel();
    const float pad = 1.5f * px;
    const int x0 = static_cast<int>(std::floor((lo.x - pad) / extent_.x * static_cast<float>(width_)));
    const int x1 = static_cast<int>(std::ceil((hi.x + pad) / extent_.x * static_cast<float>(width_)));
    const int y0 = static_cast<int>(std::floor((lo.y - pad) / extent_.y * static_cast<float>(height_)));
    const int y1 = static_cast<int>(std::ceil((hi.y + pad) / extent_.y * static_cast<float>(height_)));
    for (int y = y0; y < y1; ++y) {
      int ty = y;
      if (wrap_) {
        ty = ((y % height_) + height_) % height_;
      } else if (y < 0 || y >= height_) {
        continue;
      }
      for (int x = x0; x < x1; ++x) {
        int tx = x;
        if (wrap_) {
          tx = ((x % width_) + width_) % width_;
        } else if (x < 0 || x >= width_) {
          continue;
        }
        // The unwrapped point, so the shape sees one continuous plane.
        const glm::vec2 p((static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * extent_.y / static_cast<float>(height_));
        const float d = distance(p);
        const float c = std::clamp(0.5f - d / px, 0.0f, 1.0f);
        if (c > 0.0f) cover(static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx), c, p);
      }
    }
  }

 private:
  int width_;
  int height_;
  glm::vec2 extent_;
  bool wrap_;
};

// Colour slots over a base and a brightness per pixel. Slot 1, 2 and 3 lie over the base in
// that order; painting a slot puts it over the higher ones too, as paint would.
class MaskCanvas : public Canvas {
 public:
  MaskCanvas(int width, int height, glm::vec2 extent, bool wrap);

  // Paints colour slot 1..3 (0: the base, which uncovers every slot) with coverage `amount`.
  template <class Distance>
  void Fill(int slot, glm::vec2 lo, glm::vec2 hi, const Distance& distance, float amount = 1.0f) {
    Shape(lo, hi, distance, [&](size_t i, float c, glm::vec2) { Cover(i, slot, c * amount); });
  }
  // Multiplies the brightness inside the shape (faded by coverage).
  template <class Distance>
  void Brighten(glm::vec2 lo, glm::vec2 hi, const Distance& distance, float factor) {
    Shape(lo, hi, distance, [&](size_t i, float c, glm::vec2) { shade_[i] *= 1.0f + (factor - 1.0f) * c; });
  }
  // Sets the brightness inside the shape to light(p), blended in by coverage.
  template <class Distance, class LightOf>
  void Light(glm::vec2 lo, glm::vec2 hi, const Distance& distance, const LightOf& light) {
    Shape(lo, hi, distance, [&](size_t i, float c, glm::vec2 p) { shade_[i] += (light(p) - shade_[i]) * c; });
  }
  void Cover(size_t index, int slot, float amount);
  // Every pixel: brightness times f(p).
  template <class F>
  void ShadeAll(const F& f) {
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) shade_[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)] *= f(At(x, y));
  }
  // Every pixel: slot coverage f(p) (0..1) painted over.
  template <class F>
  void CoverAll(int slot, const F& f) {
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) {
        const float amount = f(At(x, y));
        if (amount > 0.0f) Cover(static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x), slot, amount);
      }
  }
  // r, g, b = slots 1..3, a = brightness / 2 (brightness above 1 lightens towards white).
  std::vector<uint8_t> Pack() const;

 private:
  std::vector<std::array<float, 3>> slots_;
  std::vector<float> shade_;
};

// Colours with alpha, painted over; packed premultiplied, so filtering never bleeds the
// colour of empty pixels into the edges.
class PictureCanvas : public Canvas {
 public:
  PictureCanvas(int width, int height);
  template <class Distance>
  void Fill(const glm::vec4& color, glm::vec2 lo, glm::vec2 hi, const Distance& distance) {
    Shape(lo, hi, distance, [&](size_t i, float c, glm::vec2) { Over(i, color, c); });
  }
  // An outline `width` wide around the shape (centred on its edge).
  template <class Distance>
  void Outline(const glm::vec4& color, glm::vec2 lo, glm::vec2 hi, const Distance& distance, float width) {
    Shape(lo - glm::vec2(width), hi + glm::vec2(width), [&](glm::vec2 p) { return std::abs(distance(p)) - width * 0.5f; },
          [&](size_t i, float c, glm::vec2) { Over(i, color, c); });
  }
  void Over(size_t index, const glm::vec4& color, float coverage);
  std::vector<uint8_t> Pack() const;

 private:
  std::vector<glm::vec4> premultiplied_;
};

}  // namespace platform::pattern
