/*
 * Works out signed distances for shapes, noise that tiles, and the pixel blending and byte packing
 * of both canvases. A distance function goes to Canvas::Shape in the header, which turns it into
 * coverage and hands each covered pixel's index to the caller's function, as a rule one that ends
 * in Cover or Over here. Pack then rounds the gathered floats to four bytes a pixel. Painting
 * blends over what the buffers already hold, so the order of calls decides what lies on top. The
 * noise keeps no state: the same cell and seed give the same value.
 */
#include "platform/window/pattern_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::pattern {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Dot2(glm::vec2 v) { return glm::dot(v, v); }

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

glm::vec2 Turn(glm::vec2 p, glm::vec2 centre, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const glm::vec2 d = p - centre;
  return centre + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
}

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// An estimate that is exact on the axes and zero on the edge: with radii (2, 1) and p 4 to the
// right, k0 = 2 and k1 = 1, giving 2, the true gap.
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii, float turnRadians) {
  const glm::vec2 q = Turn(p, centre, -turnRadians) - centre;
  const glm::vec2 r = glm::max(radii, glm::vec2(1e-6f));
  const float k0 = glm::length(q / r);
  const float k1 = glm::length(q / (r * r));
  // At the centre k0 and k1 are both zero and the quotient would be 0/0; the nearest edge is the
  // smaller radius away.
  if (k1 < 1e-9f) return -std::min(r.x, r.y);
  return k0 * (k0 - 1.0f) / k1;
}

float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float corner, float turnRadians) {
  // The corner is taken off the half size here and given back at the end, so rounding keeps the
  // outer size: half 0.46 with corner 0.14 is a 0.32 core grown by 0.14.
  const glm::vec2 q = glm::abs(Turn(p, centre, -turnRadians) - centre) - half + glm::vec2(corner);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
  const glm::vec2 pa = p - a;
  const glm::vec2 ba = b - a;
  const float len = glm::dot(ba, ba);
  // `len` is the squared length; when a equals b it is zero and the stroke becomes a round dot.
  const float h = len > 0.0f ? std::clamp(glm::dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h) - radius;
}

float Arc(glm::vec2 p, glm::vec2 centre, float radius, float fromRadians, float spanRadians, float thickness) {
  const glm::vec2 d = p - centre;
  float angle = std::atan2(d.y, d.x) - fromRadians;
  const float turn = 2.0f * kPi;
  // Brings the angle into one turn from the start, so a span may cross atan2's jump at 180
  // degrees: from 200, a point at -100 gives -300, then 60.
  angle = angle - turn * std::floor(angle / turn);
  if (angle <= spanRadians) return std::abs(glm::length(d) - radius) - thickness;
  const glm::vec2 a = centre + radius * glm::vec2(std::cos(fromRadians), std::sin(fromRadians));
  const glm::vec2 b = centre + radius * glm::vec2(std::cos(fromRadians + spanRadians), std::sin(fromRadians + spanRadians));
  return std::min(glm::length(p - a), glm::length(p - b)) - thickness;
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points) {
  // Too few points enclose nothing; the huge distance yields no coverage.
  if (points.size() < 3) return 1e9f;
  float d = Dot2(p - points[0]);
  float sign = 1.0f;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
    const glm::vec2 e = points[j] - points[i];
    const glm::vec2 w = p - points[i];
    const float len = glm::dot(e, e);
    const glm::vec2 b = w - e * (len > 0.0f ? std::clamp(glm::dot(w, e) / len, 0.0f, 1.0f) : 0.0f);
    d = std::min(d, Dot2(b));
    const bool c1 = p.y >= points[i].y;
    const bool c2 = p.y < points[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    // Flips the sign for each edge crossed by a level ray from p. One end of the edge counts and
    // the other does not, so a shared corner is not counted twice.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

float Star(glm::vec2 p, glm::vec2 centre, float outer, float inner, int points, float turnRadians) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < 2 * points; ++i) {
    // The quarter turn puts the first, outer point straight up when turnRadians is 0.
    const float a = turnRadians + kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    outline.push_back(centre + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return Polygon(p, outline);
}

float Heart(glm::vec2 p, glm::vec2 centre, float size) {
  // A heart 1 high with its tip at the origin, moved to centre its bulk on `centre`.
  glm::vec2 q = (p - centre) / size + glm::vec2(0.0f, 0.55f);
  q.x = std::abs(q.x);
  float d = 0.0f;
  // Above this diagonal the nearest edge is the round lobe; below it, the notch at (0, 1) or the
  // straight side x = y.
  if (q.y + q.x > 1.0f) {
    d = std::sqrt(Dot2(q - glm::vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
  } else {
    d = std::sqrt(std::min(Dot2(q - glm::vec2(0.0f, 1.0f)), Dot2(q - 0.5f * std::max(q.x + q.y, 0.0f)))) *
        (q.x - q.y < 0.0f ? -1.0f : 1.0f);
  }
  return d * size;
}

float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeps 24 bits, which a float holds exactly; both 0 and 1 can come out.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

float TileNoise(glm::vec2 uv, int period, int seed) {
  const glm::vec2 p = uv * static_cast<float>(period);
  const glm::vec2 cell = glm::floor(p);
  const glm::vec2 f = p - cell;
  const glm::vec2 s = f * f * (3.0f - 2.0f * f);
  auto at = [&](int dx, int dy) {
    // The second modulo lifts negative cells: with period 4, cell -1 becomes 3. Cell 4 becomes 0,
    // which makes opposite edges of the tile meet.
    const int x = ((static_cast<int>(cell.x) + dx) % period + period) % period;
    const int y = ((static_cast<int>(cell.y) + dy) % period + period) % period;
    return Hash(x, y, seed);
  };
  const float a = at(0, 0);
  const float b = at(1, 0);
  const float c = at(0, 1);
  const float d = at(1, 1);
  return a + (b - a) * s.x + (c - a) * s.y + (a - b - c + d) * s.x * s.y;
}

float TileFbm(glm::vec2 uv, int period, int octaves, int seed) {
  float sum = 0.0f;
  float weight = 0.5f;
  float total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    // Doubling the period keeps it whole, so each octave still tiles; the seed step gives each its
    // own lattice.
    sum += weight * TileNoise(uv, period << i, seed + i * 17);
    total += weight;
    weight *= 0.5f;
  }
  // Three octaves weigh 0.875 together; dividing brings the range back to 0..1. Needs at least one
  // octave.
  return sum / total;
}

float TileCells(glm::vec2 uv, int period, int seed) {
  const glm::vec2 p = uv * static_cast<float>(period);
  const glm::vec2 cell = glm::floor(p);
  float best = 10.0f;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = static_cast<int>(cell.x) + dx;
      const int cy = static_cast<int>(cell.y) + dy;
      const int wx = (cx % period + period) % period;
      const int wy = (cy % period + period) % period;
      // The jitter comes from the wrapped cell but the position from the unwrapped one, so a
      // neighbour across the border lies on the near side.
      const glm::vec2 point(static_cast<float>(cx) + Hash(wx, wy, seed), static_cast<float>(cy) + Hash(wx, wy, seed + 1));
      best = std::min(best, glm::length(p - point));
    }
  return best;
}

float Scatter::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0x1000000);
}

Canvas::Canvas(int width, int height, glm::vec2 extent, bool wrap)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), extent_(extent), wrap_(wrap) {}

glm::vec2 Canvas::At(int x, int y) const {
  return {(static_cast<float>(x) + 0.5f) * extent_.x / static_cast<float>(width_),
          (static_cast<float>(y) + 0.5f) * extent_.y / static_cast<float>(height_)};
}

MaskCanvas::MaskCanvas(int width, int height, glm::vec2 extent, bool wrap)
    : Canvas(width, height, extent, wrap),
      slots_(static_cast<size_t>(this->width()) * static_cast<size_t>(this->height()), {0.0f, 0.0f, 0.0f}),
      shade_(slots_.size(), 1.0f) {}

void MaskCanvas::Cover(size_t index, int slot, float amount) {
  const float a = std::clamp(amount, 0.0f, 1.0f);
  std::array<float, 3>& s = slots_[index];
  // Slot 0 matches no k, so it fades all three. Slot 2 at 0.5 over (1, 0, 0.8) gives (1, 0.5,
  // 0.4): lower slots stay.
  for (int k = std::max(slot, 1); k <= 3; ++k) {
    float& w = s[static_cast<size_t>(k - 1)];
    w = k == slot ? w + (1.0f - w) * a : w * (1.0f - a);
  }
}

std::vector<uint8_t> MaskCanvas::Pack() const {
  std::vector<uint8_t> out(slots_.size() * 4);
  for (size_t i = 0; i < slots_.size(); ++i) {
    out[i * 4 + 0] = Byte(slots_[i][0]);
    out[i * 4 + 1] = Byte(slots_[i][1]);
    out[i * 4 + 2] = Byte(slots_[i][2]);
    // Halved to leave room above 1: brightness 1 is stored as 128, and anything past 2 clips.
    out[i * 4 + 3] = Byte(shade_[i] * 0.5f);
  }
  return out;
}

PictureCanvas::PictureCanvas(int width, int height)
    : Canvas(width, height, glm::vec2(1.0f), false),
      premultiplied_(static_cast<size_t>(this->width()) * static_cast<size_t>(this->height()), glm::vec4(0.0f)) {}

void PictureCanvas::Over(size_t index, const glm::vec4& color, float coverage) {
  const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
  glm::vec4& dst = premultiplied_[index];
  // Both sides are premultiplied: opaque white at half coverage over opaque black gives 0.5 grey
  // with alpha 1.
  dst = glm::vec4(glm::vec3(color) * a, a) + dst * (1.0f - a);
}

std::vector<uint8_t> PictureCanvas::Pack() const {
  std::vector<uint8_t> out(premultiplied_.size() * 4);
  for (size_t i = 0; i < premultiplied_.size(); ++i) {
    const glm::vec4& c = premultiplied_[i];
    for (int k = 0; k < 4; ++k) out[i * 4 + static_cast<size_t>(k)] = Byte(c[k]);
  }
  return out;
}

}  // namespace platform::pattern
