// Pictures with their own colours: the item icons ("icon:<thing>", the screens' signs among
// them), the verdict badges ("badge:<verdict>") and the faces the crowd answers a vote with
// ("mood:<mood>"). Colours: [0] the thing's main colour (a mood's face), [1] its trim (a
// mood's features), [2] (optional) a rounded tile behind it; a figure wearing an outfit also
// takes [3] its skin, [4] its hair and [5] its shoes. A dark shade of the main colour
// outlines the silhouette. Things are grouped in families that share a drawing, with
// variants where a detail tells them apart at a glance.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <string_view>

#include "platform/window/pattern_drawers.h"

namespace platform::pattern {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using Sdf = std::function<float(glm::vec2)>;

constexpr std::string_view kIconPrefix = "icon:";
constexpr std::string_view kBadgePrefix = "badge:";
constexpr std::string_view kMoodPrefix = "mood:";
constexpr std::string_view kMoods[] = {"smile", "grin", "laugh", "sad", "cry", "frown"};

// The nearest part wins, so overlapping parts become one silhouette and an outline follows only
// the outer edge, with no lines where parts meet. An empty list gives 1e9 everywhere, which paints
// nothing.
Sdf Union(std::vector<Sdf> parts) {
  return [parts = std::move(parts)](glm::vec2 p) {
    float d = 1e9f;
    for (const Sdf& s : parts) d = std::min(d, s(p));
    return d;
  };
}
// These makers capture their arguments by value, so the returned shape can be stored, combined and
// called after the maker has returned.
Sdf CircleAt(glm::vec2 c, float r) {
  return [=](glm::vec2 p) { return Circle(p, c, r); };
}
Sdf EllipseAt(glm::vec2 c, glm::vec2 r, float turn = 0.0f) {
  return [=](glm::vec2 p) { return Ellipse(p, c, r, turn); };
}
Sdf BoxAt(glm::vec2 c, glm::vec2 half, float corner = 0.0f, float turn = 0.0f) {
  return [=](glm::vec2 p) { return Box(p, c, half, corner, turn); };
}
Sdf Poly(std::vector<glm::vec2> points) {
  return [points = std::move(points)](glm::vec2 p) { return Polygon(p, points); };
}
Sdf Stroke(glm::vec2 a, glm::vec2 b, float r) {
  return [=](glm::vec2 p) { return Segment(p, a, b, r); };
}
// Takes degrees, counter-clockwise from the right, where Arc wants radians. A start of 200 with a
// span of 140 runs along the bottom to 340, a sagging curve; 20 with 140 runs over the top to 160,
// an arch.
Sdf ArcAt(glm::vec2 c, float r, float fromDeg, float spanDeg, float thickness) {
  return [=](glm::vec2 p) { return Arc(p, c, r, fromDeg * kPi / 180.0f, spanDeg * kPi / 180.0f, thickness); };
}
// The upper half of a circle (a dome).
Sdf Dome(glm::vec2 c, float r) {
  // The larger of two distances is their overlap: c.y - p.y is negative only above the centre,
  // which cuts the lower half away.
  return [=](glm::vec2 p) { return std::max(Circle(p, c, r), c.y - p.y); };
}
// The same shape on both sides of x = 0.5.
Sdf Mirrored(Sdf s) {
  // Folds the right half onto the left before asking the shape: x = 0.8 is looked up at 0.2. The
  // shape must therefore be given on the left, as whatever it has beyond x = 0.5 is never sampled.
  return [s = std::move(s)](glm::vec2 p) { return s(glm::vec2(0.5f - std::abs(p.x - 0.5f), p.y)); };
}

// Scales the colour and keeps the alpha; a k below 1 darkens.
glm::vec4 Shade(const glm::vec4& c, float k) { return {glm::vec3(c) * k, c.a}; }

// Holds the resolved colours and paints shapes on the unit square. Each call paints over the
// earlier ones, so the order of calls in the drawings below is the stacking order, back to front.
class Painter {
 public:
  Painter(PictureCanvas& canvas, const std::vector<glm::vec4>& colors) : canvas_(canvas) {
    // A short colour list is allowed: the main colour falls back to a pink, the trim to white, and
    // the tile stays fully transparent, which Tile() takes as no tile at all.
    main = !colors.empty() ? colors[0] : glm::vec4(1.0f, 0.31f, 0.55f, 1.0f);
    trim = colors.size() > 1 ? colors[1] : glm::vec4(1.0f);
    if (colors.size() > 2) tile = colors[2];
    ink = Shade(main, 0.5f);
    // The outline stays opaque even when the main colour is translucent.
    ink.a = 1.0f;
  }
  // The silhouette: outlined, filled with the main colour.
  void Body(const Sdf& d) {
    // The outline is centred on the edge and painted first, so the fill then covers its inner
    // half: of the 0.045 width about 0.0225 stays visible, outside the shape.
    canvas_.Outline(ink, kLo, kHi, d, kOutline);
    canvas_.Fill(main, kLo, kHi, d);
  }
  void Fill(const glm::vec4& color, const Sdf& d) { canvas_.Fill(color, kLo, kHi, d); }
  void Trim(const Sdf& d) { Fill(trim, d); }
  void Ink(const Sdf& d) { Fill(ink, d); }
  void Outline(const glm::vec4& color, const Sdf& d, float width) { canvas_.Outline(color, kLo, kHi, d, width); }
  void Tile() {
    if (tile.a <= 0.0f) return;
    Fill(tile, BoxAt({0.5f, 0.5f}, {0.46f, 0.46f}, 0.14f));
    // A darker lip along the bottom gives the tile some depth.
    Fill(Shade(tile, 0.93f), [](glm::vec2 p) { return std::max(Box(p, {0.5f, 0.5f}, {0.46f, 0.46f}, 0.14f), p.y - 0.12f); });
  }

  glm::vec4 main, trim, ink, tile{0.0f};

 private:
  // Each shape is tested over the whole unit square instead of bounds of its own. The drawings
  // need no bounding boxes, at the price of a distance call per pixel for each shape, and parts
  // outside the square are not painted.
  static constexpr glm::vec2 kLo{0.0f, 0.0f};
  static constexpr glm::vec2 kHi{1.0f, 1.0f};
  static constexpr float kOutline = 0.045f;
  PictureCanvas& canvas_;
};

bool Has(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

// ---- hats ----
void HatIcon(Painter& p, std::string_view n) {
  // The name is the drawing chosen by PaintPicture, so a hat that borrows a picture arrives under
  // the lender's name: headphones_cat comes in as headphones.
  if (n == "top_hat") {
    // The crown spans y 0.36 to 0.76 and the brim 0.295 to 0.385. They overlap, so the union has a
    // single outline; shapes that only came close would show a gap.
    p.Body(Union({BoxAt({0.5f, 0.56f}, {0.19f, 0.2f}, 0.02f), BoxAt({0.5f, 0.34f}, {0.34f, 0.045f}, 0.045f)}));
    p.Trim(BoxAt({0.5f, 0.42f}, {0.19f, 0.045f}));
  } else if (n == "witch_hat" || n == "santa_hat") {
    const bool santa = n == "santa_hat";
    // Both hats share the bent cone and differ in the lower edge, a rounded fur band or a wide
    // flat brim. It belongs to the silhouette, so the outline runs round it as well.
    p.Body(Union({Poly({{0.26f, 0.36f}, {0.74f, 0.36f}, {0.6f, 0.62f}, {0.78f, 0.84f}, {0.44f, 0.66f}}),
                  santa ? BoxAt({0.5f, 0.33f}, {0.28f, 0.07f}, 0.07f) : EllipseAt({0.5f, 0.34f}, {0.4f, 0.07f})}));
    if (santa) {
      // The same box as in the body, so the trim covers the band exactly and leaves its outline
      // showing.
      p.Trim(BoxAt({0.5f, 0.33f}, {0.28f, 0.07f}, 0.07f));
      // Sits over the cone's tip at (0.78, 0.84) and hides the point.
      p.Trim(CircleAt({0.78f, 0.82f}, 0.08f));
    } else {
      p.Trim(BoxAt({0.5f, 0.41f}, {0.2f, 0.04f}));
    }
  } else if (n == "sun_hat" || n == "straw_hat") {
    p.Body(Union({EllipseAt({0.5f, 0.4f}, {0.42f, 0.12f}), Dome({0.5f, 0.42f}, 0.21f)}));
    p.Trim(BoxAt({0.5f, 0.46f}, {0.205f, 0.04f}));
  } else if (n == "cap") {
    p.Body(Union({Dome({0.45f, 0.4f}, 0.25f), EllipseAt({0.7f, 0.41f}, {0.22f, 0.055f})}));
    p.Trim(CircleAt({0.45f, 0.66f}, 0.035f));
    p.Trim(EllipseAt({0.74f, 0.42f}, {0.14f, 0.025f}));
  } else if (n == "beret") {
    p.Body(Union({EllipseAt({0.5f, 0.5f}, {0.36f, 0.16f}, 0.12f), CircleAt({0.46f, 0.68f}, 0.035f)}));
    p.Trim(EllipseAt({0.5f, 0.4f}, {0.26f, 0.04f}, 0.12f));
  } else if (n == "beanie") {
    p.Body(Union({Dome({0.5f, 0.38f}, 0.28f), CircleAt({0.5f, 0.72f}, 0.09f)}));
    p.Trim(BoxAt({0.5f, 0.38f}, {0.3f, 0.075f}, 0.03f));
    // Smaller than the 0.09 ball in the body, which leaves a ring of the main colour round the
    // trim.
    p.Trim(CircleAt({0.5f, 0.72f}, 0.07f));
  } else if (n == "helmet" || n == "space_helmet") {
    p.Body(n == "helmet" ? Union({Dome({0.5f, 0.36f}, 0.3f), BoxAt({0.5f, 0.36f}, {0.34f, 0.04f}, 0.03f)})
                         : CircleAt({0.5f, 0.5f}, 0.32f));
    p.Trim(n == "helmet" ? BoxAt({0.5f, 0.56f}, {0.04f, 0.1f}, 0.03f) : EllipseAt({0.56f, 0.5f}, {0.2f, 0.14f}));
  } else if (n == "graduation_cap") {
    p.Body(Union({Poly({{0.12f, 0.6f}, {0.5f, 0.74f}, {0.88f, 0.6f}, {0.5f, 0.46f}}), BoxAt({0.5f, 0.44f}, {0.19f, 0.09f}, 0.03f)}));
    p.Trim(Union({Stroke({0.5f, 0.6f}, {0.78f, 0.52f}, 0.012f), Stroke({0.78f, 0.52f}, {0.78f, 0.36f}, 0.012f),
                  EllipseAt({0.78f, 0.33f}, {0.03f, 0.05f})}));
  } else if (n == "crown") {
    p.Body(Poly({{0.2f, 0.3f}, {0.2f, 0.64f}, {0.35f, 0.48f}, {0.5f, 0.72f}, {0.65f, 0.48f}, {0.8f, 0.64f}, {0.8f, 0.3f}}));
    // The balls sit 0.02 above the crown's three points, whose tips are at y 0.64, 0.72 and 0.64.
    for (glm::vec2 c : {glm::vec2(0.2f, 0.66f), glm::vec2(0.5f, 0.74f), glm::vec2(0.8f, 0.66f)}) p.Trim(CircleAt(c, 0.045f));
    p.Trim(BoxAt({0.5f, 0.36f}, {0.3f, 0.03f}));
  } else if (n == "crested_helmet") {
    // The plume stands behind the shell's top, seen from the side.
    p.Trim(EllipseAt({0.5f, 0.64f}, {0.28f, 0.15f}));
    // Painted after the plume, so the dome, whose top is at y 0.62, hides the plume's lower part
    // and leaves only the crest standing out.
    p.Body(Union({Dome({0.5f, 0.34f}, 0.28f), BoxAt({0.25f, 0.28f}, {0.04f, 0.1f}, 0.02f), BoxAt({0.75f, 0.28f}, {0.04f, 0.1f}, 0.02f)}));
    p.Trim(BoxAt({0.5f, 0.36f}, {0.29f, 0.03f}));
  } else if (n == "headphones") {
    // The band is the upper half of a circle of radius 0.28, so it ends at x = 0.22 and 0.78,
    // where the two ear cups are centred.
    p.Body(Union({ArcAt({0.5f, 0.46f}, 0.28f, 0.0f, 180.0f, 0.045f), BoxAt({0.22f, 0.4f}, {0.08f, 0.14f}, 0.06f),
                  BoxAt({0.78f, 0.4f}, {0.08f, 0.14f}, 0.06f)}));
    p.Trim(BoxAt({0.27f, 0.4f}, {0.03f, 0.1f}, 0.03f));
    p.Trim(BoxAt({0.73f, 0.4f}, {0.03f, 0.1f}, 0.03f));
  } else if (n == "hairband" || n == "hairband_jewel") {
    p.Body(ArcAt({0.5f, 0.38f}, 0.3f, 10.0f, 160.0f, 0.06f));
    if (n == "hairband") {
      p.Trim(CircleAt({0.68f, 0.6f}, 0.06f));
    } else {
      // Stones set along the top of the band.
      for (int k = -2; k <= 2; ++k) {
        // k from -2 to 2 gives 42, 66, 90, 114 and 138 degrees. Centre and radius are those of the
        // band's arc, so the stones lie along its middle line; change them together.
        const float a = (90.0f + 24.0f * static_cast<float>(k)) * kPi / 180.0f;
        p.Trim(CircleAt({0.5f + 0.3f * std::cos(a), 0.38f + 0.3f * std::sin(a)}, k == 0 ? 0.05f : 0.038f));
      }
    }
  } else if (n == "bow") {
    // Both triangles meet in a point at the centre, where the knot joins them into one silhouette.
    p.Body(Union({Poly({{0.5f, 0.5f}, {0.16f, 0.7f}, {0.16f, 0.3f}}), Poly({{0.5f, 0.5f}, {0.84f, 0.7f}, {0.84f, 0.3f}}),
                  CircleAt({0.5f, 0.5f}, 0.08f)}));
    p.Trim(CircleAt({0.5f, 0.5f}, 0.055f));
  } else {
    // A hat name with no branch of its own gets the beanie. The call goes only one level deep,
    // because beanie has a branch above.
    HatIcon(p, "beanie");
  }
}

// ---- glasses ----
void GlassesIcon(Painter& p, std::string_view n) {
  const glm::vec2 l(0.3f, 0.5f);
  const glm::vec2 r(0.7f, 0.5f);
  // Holds both lenses as one shape, so the frame, glass and glare below are written once for every
  // style.
  Sdf lens;
  if (n == "heart_glasses") {
    lens = Union({[=](glm::vec2 q) { return Heart(q, l, 0.3f); }, [=](glm::vec2 q) { return Heart(q, r, 0.3f); }});
  } else if (n == "star_glasses") {
    lens = Union({[=](glm::vec2 q) { return Star(q, l, 0.17f, 0.08f, 5); }, [=](glm::vec2 q) { return Star(q, r, 0.17f, 0.08f, 5); }});
  } else if (n == "round_glasses" || n == "monocle") {
    // The monocle keeps only the lens on the right, and its cord further down starts from that
    // side.
    lens = n == "monocle" ? CircleAt(r, 0.15f) : Union({CircleAt(l, 0.14f), CircleAt(r, 0.14f)});
  } else if (n == "cat_eye") {
    // Only the left lens is given; Mirrored supplies the other.
    lens = Mirrored(Poly({{0.14f, 0.58f}, {0.2f, 0.42f}, {0.38f, 0.4f}, {0.44f, 0.54f}, {0.36f, 0.6f}}));
  } else if (n == "goggles") {
    lens = Union({BoxAt(l, {0.16f, 0.11f}, 0.08f), BoxAt(r, {0.16f, 0.11f}, 0.08f)});
  } else if (n == "shield_glasses") {
    lens = Union({EllipseAt(l - glm::vec2(0.02f, 0.0f), {0.18f, 0.12f}), EllipseAt(r + glm::vec2(0.02f, 0.0f), {0.18f, 0.12f})});
  } else {
    lens = Union({BoxAt(l, {0.16f, 0.11f}, 0.05f), BoxAt(r, {0.16f, 0.11f}, 0.05f)});
  }
  // The frame is the outer half of this outline, as the glass painted next covers the inner half:
  // about 0.03 of the 0.06 remains.
  p.Outline(p.main, lens, 0.06f);
  p.Fill(Shade(p.trim, 0.85f), lens);
  // The overlap of the lenses with one long slanting stroke, so the glare lines up across both
  // glasses and never spills onto the frame or the gap between them.
  p.Fill(glm::vec4(1.0f, 1.0f, 1.0f, 0.55f), [lens](glm::vec2 q) { return std::max(lens(q), Segment(q, {0.0f, 0.3f}, {1.0f, 0.9f}, 0.04f)); });
  if (n == "monocle") {
    p.Fill(p.main, Stroke({0.7f, 0.35f}, {0.62f, 0.12f}, 0.012f));
  } else if (n == "goggles") {
    p.Fill(p.main, Union({Stroke({0.05f, 0.5f}, {0.14f, 0.5f}, 0.03f), Stroke({0.86f, 0.5f}, {0.95f, 0.5f}, 0.03f), BoxAt({0.5f, 0.5f}, {0.06f, 0.03f})}));
  } else {
    // An arch from 20 to 160 degrees forms the nose bridge, painted after the lenses so it lies
    // over their inner rims.
    p.Fill(p.main, ArcAt({0.5f, 0.48f}, 0.07f, 20.0f, 140.0f, 0.02f));
  }
}

// ---- tops, dresses, bottoms ----
Sdf Tee(float hem) {
  // Only the two bottom corners follow `hem`. Shoulders, sleeves and neckline stay put, so the
  // collars, belts and buttons TopIcon adds fit the short and the long cut alike.
  return Poly({{0.3f, hem}, {0.7f, hem}, {0.7f, 0.55f}, {0.84f, 0.48f}, {0.93f, 0.63f}, {0.68f, 0.8f}, {0.58f, 0.8f},
               {0.5f, 0.73f}, {0.42f, 0.8f}, {0.32f, 0.8f}, {0.07f, 0.63f}, {0.16f, 0.48f}, {0.3f, 0.55f}});
}

// The tank top and the two swim tops have silhouettes of their own and return early; everything
// after them is laid over the shared tee shape.
void TopIcon(Painter& p, std::string_view n) {
  if (n == "tank_top") {
    p.Body(Poly({{0.3f, 0.18f}, {0.7f, 0.18f}, {0.7f, 0.6f}, {0.62f, 0.82f}, {0.56f, 0.82f}, {0.5f, 0.68f}, {0.44f, 0.82f},
                 {0.38f, 0.82f}, {0.3f, 0.6f}}));
    p.Trim(BoxAt({0.5f, 0.21f}, {0.2f, 0.03f}));
    return;
  }
  if (n == "halter_bikini") {
    // The straps go down before the cups, which then cover the places where they meet.
    p.Trim(Union({Stroke({0.36f, 0.56f}, {0.44f, 0.86f}, 0.018f), Stroke({0.64f, 0.56f}, {0.56f, 0.86f}, 0.018f),
                  Stroke({0.1f, 0.42f}, {0.9f, 0.42f}, 0.015f)}));
    p.Body(Union({CircleAt({0.36f, 0.46f}, 0.13f), CircleAt({0.64f, 0.46f}, 0.13f)}));
    // An outline with no fill, so the middle of the ring stays open.
    p.Outline(p.trim, CircleAt({0.5f, 0.46f}, 0.035f), 0.02f);
    return;
  }
  if (n == "painted_swim_top") {
    p.Body(Union({Poly({{0.22f, 0.4f}, {0.48f, 0.4f}, {0.38f, 0.66f}}), Poly({{0.52f, 0.4f}, {0.78f, 0.4f}, {0.62f, 0.66f}})}));
    p.Fill(p.ink, Union({Stroke({0.38f, 0.66f}, {0.32f, 0.86f}, 0.012f), Stroke({0.62f, 0.66f}, {0.68f, 0.86f}, 0.012f),
                         Stroke({0.1f, 0.42f}, {0.9f, 0.42f}, 0.012f)}));
    return;
  }
  // These get a hem at 0.08 instead of 0.18, which makes the garment a tenth of the canvas longer.
  const bool longer = n == "coat" || n == "kimono" || n == "toga" || n == "space_suit";
  p.Body(Tee(longer ? 0.08f : 0.18f));
  if (n == "jacket" || n == "coat" || n == "school_uniform") {
    // Gives the left lapel as a thin triangle from the shoulder to the middle; Mirrored adds the
    // right one, and the two meet along x = 0.5.
    p.Trim(Mirrored(Poly({{0.42f, 0.8f}, {0.5f, 0.5f}, {0.5f, 0.73f}})));
    if (n == "school_uniform") p.Fill(p.ink, Poly({{0.47f, 0.7f}, {0.53f, 0.7f}, {0.55f, 0.42f}, {0.5f, 0.36f}, {0.45f, 0.42f}}));
    for (int k = 0; k < 3; ++k) p.Ink(CircleAt({0.5f, 0.44f - 0.1f * static_cast<float>(k)}, 0.018f));
  } else if (n == "sweater") {
    p.Trim(Union({BoxAt({0.5f, 0.22f}, {0.2f, 0.035f}), BoxAt({0.5f, 0.5f}, {0.2f, 0.03f})}));
    // An arc from 200 to 340 degrees round a point at shoulder height, so it hangs down and
    // follows the dip of the neckline.
    p.Trim(ArcAt({0.5f, 0.8f}, 0.08f, 200.0f, 140.0f, 0.025f));
  } else if (n == "kimono" || n == "toga") {
    p.Trim(Poly({{0.42f, 0.8f}, {0.5f, 0.73f}, {0.62f, 0.3f}, {0.55f, 0.3f}}));
    p.Trim(BoxAt({0.5f, 0.42f}, {0.2f, 0.05f}));
  } else if (n == "armor" || n == "space_suit") {
    p.Trim(BoxAt({0.5f, 0.52f}, {0.13f, 0.12f}, 0.04f));
    p.Ink(BoxAt({0.5f, 0.3f}, {0.2f, 0.02f}));
  } else {
    // The plain top: just a neckline. A top name without a branch above ends up here, painted_top
    // among them, and with it those that borrow its drawing, such as tee and aloha.
    p.Trim(ArcAt({0.5f, 0.8f}, 0.085f, 200.0f, 140.0f, 0.025f));
  }
}

void DressIcon(Painter& p, std::string_view n) {
  if (n == "tutu") {
    p.Body(Union({BoxAt({0.5f, 0.62f}, {0.12f, 0.16f}, 0.04f), EllipseAt({0.5f, 0.42f}, {0.38f, 0.1f})}));
    p.Trim(EllipseAt({0.5f, 0.44f}, {0.3f, 0.05f}));
    return;
  }
  // The hem is the height of the lower edge and the flare half its width. A gown reaches down to
  // 0.06 and spans x 0.12 to 0.88, a mini dress stops at 0.3 and spans 0.24 to 0.76.
  const float hem = n == "gown" ? 0.06f : (n == "mini_dress" ? 0.3f : 0.16f);
  const float flare = n == "gown" ? 0.38f : (n == "mini_dress" ? 0.26f : 0.32f);
  p.Body(Poly({{0.38f, 0.84f}, {0.43f, 0.84f}, {0.5f, 0.76f}, {0.57f, 0.84f}, {0.62f, 0.84f}, {0.6f, 0.58f},
               {0.5f + flare, hem}, {0.5f - flare, hem}, {0.4f, 0.58f}}));
  p.Trim(BoxAt({0.5f, 0.57f}, {0.11f, 0.03f}));
  // The folds start 0.045 apart at the waist and end 0.1 apart near the hem, so they fan out with
  // the skirt. Stopping 0.03 above the hem keeps them off the outline.
  if (n == "tennis_dress" || n == "party_dress")
    for (int k = -2; k <= 2; ++k) p.Fill(Shade(p.main, 0.8f), Stroke({0.5f + 0.045f * static_cast<float>(k), 0.52f}, {0.5f + 0.1f * static_cast<float>(k), hem + 0.03f}, 0.008f));
  // k % 2 lifts every second dot by 0.05, so the four dots zigzag between y 0.32 and 0.37.
  if (n == "space_dress" || n == "sun_dress")
    for (int k = 0; k < 4; ++k) p.Trim(CircleAt({0.38f + 0.08f * static_cast<float>(k), 0.32f + 0.05f * static_cast<float>(k % 2)}, 0.025f));
}

void BottomIcon(Painter& p, std::string_view n) {
  if (n == "painted_legs" || n == "painted_shorts") {
    // Long legs and shorts share one outline and differ only in where the legs end. The crotch at
    // y 0.58 must stay above both values, or the two legs would close up.
    const float bottom = n == "painted_legs" ? 0.1f : 0.42f;
    p.Body(Poly({{0.28f, 0.8f}, {0.72f, 0.8f}, {0.74f, bottom}, {0.54f, bottom}, {0.5f, 0.58f}, {0.46f, bottom}, {0.26f, bottom}}));
    p.Trim(BoxAt({0.5f, 0.77f}, {0.22f, 0.03f}));
  } else if (n == "painted_swim_bottom") {
    p.Body(Poly({{0.24f, 0.62f}, {0.76f, 0.62f}, {0.56f, 0.36f}, {0.44f, 0.36f}}));
    p.Trim(BoxAt({0.5f, 0.6f}, {0.25f, 0.02f}));
  } else {
    const float hem = n == "skirt_long" || n == "toga_skirt" ? 0.1f : 0.3f;
    p.Body(Poly({{0.33f, 0.72f}, {0.67f, 0.72f}, {0.8f, hem}, {0.2f, hem}}));
    p.Trim(BoxAt({0.5f, 0.7f}, {0.17f, 0.035f}));
    // Seven lines, 0.045 apart at the waist and 0.085 apart at the hem, following the flare. Grass
    // uses the trim colour for its blades; pleats use a darker main colour, so they read as folds.
    if (n == "pleated_skirt" || n == "grass_skirt")
      for (int k = -3; k <= 3; ++k)
        p.Fill(n == "grass_skirt" ? p.trim : Shade(p.main, 0.78f),
               Stroke({0.5f + 0.045f * static_cast<float>(k), 0.66f}, {0.5f + 0.085f * static_cast<float>(k), hem + 0.02f}, 0.009f));
  }
}

// ---- shoes ----
void ShoeIcon(Painter& p, std::string_view n) {
  if (n == "flip_flop") {
    p.Body(EllipseAt({0.5f, 0.5f}, {0.18f, 0.36f}));
    p.Trim(Union({Stroke({0.5f, 0.7f}, {0.36f, 0.5f}, 0.02f), Stroke({0.5f, 0.7f}, {0.64f, 0.5f}, 0.02f)}));
    return;
  }
  // The shoes from here on are side views with the toe to the right; tall decides both the shaft
  // in the outline and the cuff at the end.
  const bool tall = n == "boot" || n == "space_boot";
  std::vector<glm::vec2> outline;
  if (n == "heel") {
    // The points turn back up under the arch, from (0.55, 0.26) to (0.24, 0.44), and drop again to
    // 0.22, which leaves the thin heel. Their order matters: swapping two would cross the edges.
    outline = {{0.14f, 0.44f}, {0.2f, 0.6f}, {0.36f, 0.58f}, {0.62f, 0.36f}, {0.88f, 0.34f}, {0.88f, 0.26f}, {0.55f, 0.26f}, {0.24f, 0.44f}, {0.22f, 0.22f}, {0.16f, 0.22f}};
  } else if (tall) {
    outline = {{0.18f, 0.26f}, {0.18f, 0.82f}, {0.46f, 0.82f}, {0.48f, 0.48f}, {0.84f, 0.38f}, {0.86f, 0.26f}};
  } else {
    outline = {{0.12f, 0.28f}, {0.12f, 0.52f}, {0.36f, 0.6f}, {0.5f, 0.52f}, {0.86f, 0.42f}, {0.88f, 0.28f}};
  }
  p.Body(Poly(outline));
  // The heel and the sandal go without the sole strip; the other closed shoes share it.
  if (n != "heel" && n != "sandal") p.Trim(BoxAt({0.5f, 0.27f}, {0.38f, 0.035f}, 0.03f));
  // Each lace sits 0.07 further right and 0.02 lower than the last, to follow the slope of the
  // upper.
  if (n == "sneaker" || n == "cleat")
    for (int k = 0; k < 3; ++k) p.Trim(Stroke({0.38f + 0.07f * static_cast<float>(k), 0.5f - 0.02f * static_cast<float>(k)}, {0.44f + 0.07f * static_cast<float>(k), 0.56f - 0.02f * static_cast<float>(k)}, 0.012f));
  // The studs span y 0.18 to 0.24 and so just touch the underside of the sole strip, which lies at
  // 0.235.
  if (n == "cleat")
    for (int k = 0; k < 4; ++k) p.Ink(BoxAt({0.2f + 0.2f * static_cast<float>(k), 0.21f}, {0.025f, 0.03f}));
  if (n == "sandal")
    for (int k = 0; k < 3; ++k) p.Trim(Stroke({0.25f + 0.2f * static_cast<float>(k), 0.3f}, {0.3f + 0.2f * static_cast<float>(k), 0.5f}, 0.02f));
  if (tall) p.Trim(BoxAt({0.32f, 0.78f}, {0.14f, 0.035f}));
}

// ---- bags ----
void BagIcon(Painter& p, std::string_view n) {
  if (n == "jet_pack" || n == "space_pack") {
    // The downward points begin at y 0.24, where the tanks end, and are painted first so that the
    // body's outline lies over the join.
    p.Fill(p.trim, Union({Poly({{0.3f, 0.24f}, {0.4f, 0.24f}, {0.35f, 0.08f}}), Poly({{0.6f, 0.24f}, {0.7f, 0.24f}, {0.65f, 0.08f}})}));
    p.Body(Union({BoxAt({0.35f, 0.5f}, {0.1f, 0.26f}, 0.09f), BoxAt({0.65f, 0.5f}, {0.1f, 0.26f}, 0.09f), BoxAt({0.5f, 0.5f}, {0.1f, 0.16f})}));
    return;
  }
  if (n == "backpack") {
    p.Body(BoxAt({0.5f, 0.46f}, {0.22f, 0.3f}, 0.12f));
    p.Trim(BoxAt({0.5f, 0.34f}, {0.14f, 0.1f}, 0.04f));
    p.Ink(ArcAt({0.5f, 0.76f}, 0.08f, 0.0f, 180.0f, 0.02f));
    return;
  }
  if (n == "sport_bag") {
    // The corner radius of 0.15 is nearly the half height of 0.16, which rounds the ends into a
    // roll.
    p.Body(BoxAt({0.5f, 0.42f}, {0.36f, 0.16f}, 0.15f));
    p.Ink(ArcAt({0.5f, 0.56f}, 0.14f, 0.0f, 180.0f, 0.02f));
    p.Trim(BoxAt({0.5f, 0.42f}, {0.34f, 0.025f}));
    return;
  }
  // The remaining bags share this layout, with half as the half width and half height round the
  // centre c. A clutch is wide and low and has no handle.
  const bool wide = n == "clutch";
  const glm::vec2 half = wide ? glm::vec2(0.36f, 0.16f) : (n == "tote" ? glm::vec2(0.26f, 0.26f) : glm::vec2(0.3f, 0.2f));
  const glm::vec2 c(0.5f, wide ? 0.45f : 0.4f);
  // The handle is an arch centred on the bag's top edge and painted before the body, so its ends
  // vanish behind the bag. Moving c or half moves the handle along.
  if (!wide) p.Outline(p.ink, ArcAt({0.5f, c.y + half.y}, n == "tote" ? 0.16f : 0.14f, 0.0f, 180.0f, 0.02f), 0.05f);
  if (!wide) p.Fill(p.main, ArcAt({0.5f, c.y + half.y}, n == "tote" ? 0.16f : 0.14f, 0.0f, 180.0f, 0.02f));
  if (n == "basket") {
    p.Body(Poly({{0.2f, c.y + half.y}, {0.8f, c.y + half.y}, {0.7f, c.y - half.y}, {0.3f, c.y - half.y}}));
    for (int k = 0; k < 3; ++k) p.Fill(Shade(p.main, 0.75f), BoxAt({0.5f, c.y - 0.1f + 0.1f * static_cast<float>(k)}, {0.26f, 0.012f}));
    return;
  }
  p.Body(BoxAt(c, half, 0.06f));
  // The flap runs from the two top corners to a point just below the centre, in a darker main
  // colour to set it off from the body.
  if (wide || n == "satchel") p.Fill(Shade(p.main, 0.82f), Poly({{c.x - half.x, c.y + half.y}, {c.x + half.x, c.y + half.y}, {c.x, c.y - 0.02f}}));
  // On a clutch the clasp sits at the tip of the flap; on the others it is 40 percent of the way
  // from the centre to the top edge, so y 0.48 on a handbag.
  p.Trim(CircleAt({0.5f, wide ? c.y - 0.02f : c.y + half.y * 0.4f}, 0.035f));
}

// ---- wings ----
void WingsIcon(Painter& p, std::string_view n) {
  if (n == "bat_wings" || n == "dragon_wings") {
    const bool dragon = n == "dragon_wings";
    // Only the left wing is given. The two lower points of the edge drop by 0.08 for the dragon,
    // from 0.46 to 0.38 and from 0.4 to 0.32, which makes its scallops deeper.
    p.Body(Mirrored(Poly({{0.46f, 0.62f}, {0.3f, 0.8f}, {0.06f, 0.72f}, {0.12f, 0.58f}, {0.16f, dragon ? 0.38f : 0.46f},
                          {0.26f, 0.52f}, {0.32f, dragon ? 0.32f : 0.4f}, {0.4f, 0.48f}, {0.46f, 0.4f}})));
    p.Fill(Shade(p.main, 0.75f), Mirrored(Union({Stroke({0.46f, 0.62f}, {0.12f, 0.6f}, 0.01f), Stroke({0.46f, 0.6f}, {0.26f, 0.5f}, 0.01f)})));
    return;
  }
  if (n == "butterfly_wings" || n == "fairy_wings") {
    // An upper and a lower wing per side, tilted opposite ways. Fairy and butterfly share them;
    // the butterfly adds a dark body over the middle.
    p.Body(Mirrored(Union({EllipseAt({0.3f, 0.62f}, {0.2f, 0.16f}, 0.5f), EllipseAt({0.34f, 0.34f}, {0.13f, 0.1f}, -0.5f)})));
    p.Fill(glm::vec4(glm::vec3(p.trim), 0.8f), Mirrored(Union({EllipseAt({0.3f, 0.62f}, {0.11f, 0.08f}, 0.5f), EllipseAt({0.35f, 0.35f}, {0.06f, 0.045f}, -0.5f)})));
    if (n == "butterfly_wings") p.Ink(BoxAt({0.5f, 0.48f}, {0.025f, 0.2f}, 0.025f));
    return;
  }
  // Feathered wings: three feathers fanning out on each side.
  std::vector<Sdf> feathers;
  for (int k = 0; k < 3; ++k) {
    const float a = 0.5f + 0.35f * static_cast<float>(k);
    // From k = 0 to 2 the feathers get lower (y 0.62, 0.5, 0.38), shorter (0.22, 0.19, 0.16) and
    // steeper (0.3, 0.65, 1.0 radians), which spreads the fan.
    feathers.push_back(EllipseAt({0.3f - 0.03f * static_cast<float>(k), 0.62f - 0.12f * static_cast<float>(k)}, {0.22f - 0.03f * static_cast<float>(k), 0.07f}, a - 0.2f));
  }
  p.Body(Mirrored(Union(feathers)));
  p.Trim(Mirrored(EllipseAt({0.33f, 0.64f}, {0.12f, 0.03f}, 0.3f)));
}

// ---- round the neck ----
void NeckIcon(Painter& p, std::string_view n) {
  // The substring test catches the four scarf names at once. Each branch inside returns, so none
  // of these reaches the necklace drawing below.
  if (Has(n, "scarf") || n == "feather_boa" || n == "bandana") {
    if (n == "bandana") {
      p.Body(Poly({{0.16f, 0.7f}, {0.84f, 0.7f}, {0.5f, 0.2f}}));
      for (int k = 0; k < 3; ++k) p.Trim(CircleAt({0.4f + 0.1f * static_cast<float>(k), 0.56f - 0.08f * static_cast<float>(k % 2)}, 0.025f));
      return;
    }
    if (n == "feather_boa") {
      // A thick soft roll whose two ends hang down, fluffed at their tips.
      p.Body(Union({ArcAt({0.5f, 0.7f}, 0.16f, 0.0f, 360.0f, 0.07f), Stroke({0.44f, 0.56f}, {0.34f, 0.2f}, 0.065f),
                    Stroke({0.56f, 0.56f}, {0.64f, 0.26f}, 0.065f), CircleAt({0.33f, 0.16f}, 0.09f), CircleAt({0.65f, 0.22f}, 0.09f)}));
      return;
    }
    const bool longer = n == "long_scarf" || n == "knit_scarf";
    // The lower half of a ring goes round the neck and a slightly tilted box hangs from it. The
    // long end reaches from y 0.52 down to 0.12, the short one from 0.54 to 0.3.
    p.Body(Union({ArcAt({0.5f, 0.7f}, 0.2f, 180.0f, 180.0f, 0.07f), BoxAt({0.6f, longer ? 0.32f : 0.42f}, {0.07f, longer ? 0.2f : 0.12f}, 0.02f, -0.1f)}));
    if (n == "knit_scarf" || n == "long_scarf")
      for (int k = 0; k < 3; ++k) p.Trim(BoxAt({0.6f + 0.01f * static_cast<float>(k), 0.46f - 0.1f * static_cast<float>(k)}, {0.07f, 0.018f}, 0.0f, -0.1f));
    if (n == "silk_scarf") p.Trim(Poly({{0.5f, 0.5f}, {0.4f, 0.36f}, {0.6f, 0.36f}}));
    return;
  }
  // Necklaces: a string round the neck with beads or a pendant.
  const bool beads = n == "pearls" || n == "lei";
  if (n == "choker" || n == "torc") {
    // The torc's arc is 40 degrees shorter than the choker's, 200 to 340 against 180 to 360, so it
    // leaves a wider opening at the top.
    p.Body(ArcAt({0.5f, 0.62f}, 0.24f, n == "torc" ? 200.0f : 180.0f, n == "torc" ? 140.0f : 180.0f, 0.045f));
  } else {
    // The string is painted by hand, not with Body, because the standard outline would be far
    // heavier than a line this thin.
    p.Outline(p.ink, ArcAt({0.5f, 0.66f}, 0.28f, 190.0f, 160.0f, 0.01f), 0.02f);
    p.Fill(p.main, ArcAt({0.5f, 0.66f}, 0.28f, 190.0f, 160.0f, 0.012f));
  }
  if (beads) {
    // Nine beads at 190, 210 and so on up to 350 degrees. They use the string's centre, radius and
    // span, so they sit on it from end to end; change both places together.
    for (int k = 0; k <= 8; ++k) {
      const float a = (190.0f + 20.0f * static_cast<float>(k)) * kPi / 180.0f;
      const glm::vec2 c(0.5f + 0.28f * std::cos(a), 0.66f + 0.28f * std::sin(a));
      if (n == "lei") {
        // Body and trim are painted flower by flower, so each flower overlaps the one before it
        // like a real garland.
        p.Body(CircleAt(c, 0.05f));
        p.Trim(CircleAt(c, 0.02f));
      } else {
        p.Outline(p.ink, CircleAt(c, 0.04f), 0.02f);
        p.Trim(CircleAt(c, 0.04f));
      }
    }
  } else if (n == "medal") {
    p.Fill(p.main, Poly({{0.42f, 0.42f}, {0.5f, 0.3f}, {0.58f, 0.42f}}));
    p.Outline(p.ink, CircleAt({0.5f, 0.24f}, 0.1f), 0.03f);
    p.Trim(CircleAt({0.5f, 0.24f}, 0.1f));
  } else if (n != "torc") {
    // What hangs from the string, whose lowest point is at y 0.38: a heart for the pendant, a
    // round stone for the others that get here, the choker included. The torc alone stays bare.
    p.Body(n == "pendant" ? Sdf([](glm::vec2 q) { return Heart(q, {0.5f, 0.32f}, 0.16f); }) : CircleAt({0.5f, 0.34f}, 0.06f));
    p.Trim(CircleAt({0.5f, 0.34f}, 0.025f));
  }
}

// ---- hair ----
void HairIcon(Painter& p, std::string_view n) {
  // One head serves all the hair styles. What sets them apart is collected in `back` and painted
  // first, so the head covers its middle and only the hair around it shows.
  const glm::vec2 head(0.5f, 0.44f);
  const float r = 0.22f;
  std::vector<Sdf> back;
  if (n == "hair_long") back.push_back(BoxAt({0.5f, 0.34f}, {0.27f, 0.24f}, 0.1f));
  if (n == "bob") back.push_back(BoxAt({0.5f, 0.42f}, {0.27f, 0.16f}, 0.1f));
  if (n == "afro") back.push_back(CircleAt({0.5f, 0.52f}, 0.36f));
  if (n == "ponytail") back.push_back(EllipseAt({0.8f, 0.42f}, {0.09f, 0.2f}, 0.3f));
  if (n == "pigtails") back = {EllipseAt({0.2f, 0.38f}, {0.08f, 0.18f}, -0.3f), EllipseAt({0.8f, 0.38f}, {0.08f, 0.18f}, 0.3f)};
  if (n == "braid")
    for (int k = 0; k < 4; ++k) back.push_back(EllipseAt({0.7f, 0.36f - 0.09f * static_cast<float>(k)}, {0.06f, 0.05f}));
  if (n == "bun") back.push_back(CircleAt({0.5f, 0.74f}, 0.1f));
  if (n == "curly")
    for (int k = 0; k < 7; ++k) {
      // Seven curls, from 0 to 180 degrees in steps of 30, on a circle just outside the head.
      const float a = kPi * static_cast<float>(k) / 6.0f;
      back.push_back(CircleAt(head + (r + 0.02f) * glm::vec2(std::cos(a), std::sin(a)), 0.08f));
    }
  // hair_short adds nothing behind the head, so this pass is skipped for it.
  if (!back.empty()) p.Body(Union(back));
  p.Outline(p.ink, CircleAt(head, r), 0.035f);
  p.Fill(glm::vec4(0.945f, 0.784f, 0.647f, 1.0f), CircleAt(head, r));
  // The hair on top is the part of a slightly larger circle that lies above a gently sloping line
  // near the middle of the head. The extra 0.02 of radius covers the head's outline, which reaches
  // 0.0175 outwards.
  p.Fill(p.main, [=](glm::vec2 q) { return std::max(Circle(q, head, r + 0.02f), -(q.y - head.y - 0.02f + 0.06f * (q.x - head.x))); });
  p.Fill(glm::vec4(glm::vec3(p.trim), 0.7f), EllipseAt(head + glm::vec2(-0.08f, 0.15f), {0.06f, 0.02f}, 0.3f));
  p.Fill(glm::vec4(0.17f, 0.17f, 0.17f, 1.0f), Union({CircleAt(head + glm::vec2(-0.08f, -0.04f), 0.02f), CircleAt(head + glm::vec2(0.08f, -0.04f), 0.02f)}));
}

void FaceIcon(Painter& p) {
  const glm::vec2 c(0.5f, 0.5f);
  // The roles are swapped here: the trim fills the face, while the main colour draws the rim and
  // the features. That is why Body is not used.
  p.Outline(p.main, CircleAt(c, 0.34f), 0.05f);
  p.Fill(p.trim, CircleAt(c, 0.34f));
  p.Fill(p.main, Union({EllipseAt(c + glm::vec2(-0.12f, 0.06f), {0.04f, 0.055f}), EllipseAt(c + glm::vec2(0.12f, 0.06f), {0.04f, 0.055f}),
                        ArcAt(c + glm::vec2(0.0f, -0.02f), 0.14f, 210.0f, 120.0f, 0.022f)}));
  p.Fill(glm::vec4(glm::vec3(p.main), 0.3f), Union({EllipseAt(c + glm::vec2(-0.2f, -0.06f), {0.05f, 0.03f}), EllipseAt(c + glm::vec2(0.2f, -0.06f), {0.05f, 0.03f})}));
}

// ---- the crowd's moods ----
void MoodFace(Painter& p, std::string_view n) {
  // Built in layers over the face disc: eyes, brows, mouth, then blush. Each layer picks its shape
  // from the mood on its own, so a new mood needs a look at all four chains.
  const glm::vec2 c(0.5f, 0.5f);
  p.Body(CircleAt(c, 0.4f));
  p.Fill(glm::vec4(1.0f, 1.0f, 1.0f, 0.3f), EllipseAt(c + glm::vec2(-0.15f, 0.22f), {0.1f, 0.05f}, 0.6f));
  const glm::vec2 eyes[] = {c + glm::vec2(-0.14f, 0.08f), c + glm::vec2(0.14f, 0.08f)};
  const glm::vec4 tongue(0.93f, 0.42f, 0.5f, 1.0f);
  const glm::vec4 tears(0.86f, 0.96f, 1.0f, 1.0f);
  if (n == "laugh") {
    // Arcs over the top, 20 to 160 degrees, give eyes closed in laughter; the crying eyes below
    // use 200 to 340 and curve the other way.
    for (glm::vec2 e : eyes) p.Trim(ArcAt(e + glm::vec2(0.0f, -0.03f), 0.06f, 20.0f, 140.0f, 0.025f));
  } else if (n == "cry") {  // squeezed shut
    for (glm::vec2 e : eyes) p.Trim(ArcAt(e + glm::vec2(0.0f, 0.04f), 0.06f, 200.0f, 140.0f, 0.025f));
  } else {
    for (glm::vec2 e : eyes) p.Trim(EllipseAt(e, {0.04f, 0.055f}));
  }
  if (n == "sad" || n == "cry") {  // brows raised in the middle
    // The inner ends lie at 0.12 above the eye and the outer ones at 0.08, which gives the worried
    // slant. The frown reverses it, with 0.12 outside and 0.07 inside.
    p.Trim(Union({Stroke(eyes[0] + glm::vec2(-0.06f, 0.08f), eyes[0] + glm::vec2(0.05f, 0.12f), 0.018f),
                  Stroke(eyes[1] + glm::vec2(0.06f, 0.08f), eyes[1] + glm::vec2(-0.05f, 0.12f), 0.018f)}));
  } else if (n == "frown") {  // brows drawn down in the middle
    p.Trim(Union({Stroke(eyes[0] + glm::vec2(-0.06f, 0.12f), eyes[0] + glm::vec2(0.06f, 0.07f), 0.022f),
                  Stroke(eyes[1] + glm::vec2(0.06f, 0.12f), eyes[1] + glm::vec2(-0.06f, 0.07f), 0.022f)}));
  }
  if (n == "smile") {
    p.Trim(ArcAt(c + glm::vec2(0.0f, -0.02f), 0.17f, 210.0f, 120.0f, 0.03f));
  } else if (n == "grin" || n == "laugh") {
    const float r = n == "laugh" ? 0.2f : 0.17f;
    const glm::vec2 m = c + glm::vec2(0.0f, -0.07f);
    // The lower half of a disc, cut flat at m.y: the circle overlapped with everything below its
    // centre.
    const auto mouth = [=](glm::vec2 q) { return std::max(Circle(q, m, r), q.y - m.y); };
    p.Trim(mouth);
    // The tongue is a circle centred on the lowest point of the mouth, overlapped with the mouth
    // itself, so it rises from the lower lip and cannot stick out past it.
    if (n == "laugh") p.Fill(tongue, [=](glm::vec2 q) { return std::max(mouth(q), Circle(q, m + glm::vec2(0.0f, -r), 0.1f)); });
  } else if (n == "sad") {
    // The top of a circle centred well below the face's middle, from 40 to 140 degrees, so the
    // corners of the mouth turn down.
    p.Trim(ArcAt(c + glm::vec2(0.0f, -0.3f), 0.15f, 40.0f, 100.0f, 0.03f));
  } else if (n == "cry") {  // a wail, and tears running down both cheeks
    p.Trim(EllipseAt(c + glm::vec2(0.0f, -0.19f), {0.1f, 0.07f}));
    for (glm::vec2 e : eyes) {
      // The corner radius equals the half width of 0.035, which turns the box into a round-ended
      // streak.
      const auto tear = BoxAt(e + glm::vec2(0.0f, -0.16f), {0.035f, 0.11f}, 0.035f);
      p.Outline(p.trim, tear, 0.015f);
      p.Fill(tears, tear);
    }
  } else {
    // Reached by the frown: a mouth line that drops slightly to the right, from y 0.33 to 0.3.
    p.Trim(Stroke(c + glm::vec2(-0.12f, -0.17f), c + glm::vec2(0.12f, -0.2f), 0.025f));
  }
  // The happy ones blush.
  if (n == "smile" || n == "grin" || n == "laugh")
    p.Fill(glm::vec4(glm::vec3(tongue), 0.35f),
           Union({EllipseAt(c + glm::vec2(-0.24f, -0.04f), {0.06f, 0.035f}), EllipseAt(c + glm::vec2(0.24f, -0.04f), {0.06f, 0.035f})}));
}

void NoneIcon(Painter& p) {
  // The bar's ends lie about 0.283 from the centre, on the ring of radius 0.28, so they merge with
  // it. One union for both parts also keeps a translucent colour from doubling where they cross.
  p.Fill(p.main, Union({ArcAt({0.5f, 0.5f}, 0.28f, 0.0f, 360.0f, 0.04f), Stroke({0.3f, 0.3f}, {0.7f, 0.7f}, 0.04f)}));
}

// ---- show themes ----
void ThemeIcon(Painter& p, std::string_view n) {
  const glm::vec2 c(0.5f, 0.5f);
  if (n == "sun") {
    std::vector<Sdf> rays;
    for (int k = 0; k < 8; ++k) {
      const float a = kPi * static_cast<float>(k) / 4.0f;
      const glm::vec2 d(std::cos(a), std::sin(a));
      // Rays every 45 degrees. Their round inner ends reach in to 0.225, just clear of the disc's
      // outline at 0.2225.
      rays.push_back(Stroke(c + 0.26f * d, c + 0.38f * d, 0.035f));
    }
    p.Fill(p.main, Union(rays));
    p.Body(CircleAt(c, 0.2f));
    p.Fill(glm::vec4(1.0f, 1.0f, 1.0f, 0.35f), CircleAt(c + glm::vec2(-0.06f, 0.06f), 0.07f));
  } else if (n == "palm") {
    p.Fill(Shade(p.main, 0.7f), Poly({{0.46f, 0.1f}, {0.56f, 0.1f}, {0.56f, 0.6f}, {0.5f, 0.6f}}));
    std::vector<Sdf> leaves;
    for (int k = 0; k < 5; ++k) {
      // The leaves point at 18, 54, 90, 126 and 162 degrees. Scaling the sine by 0.6 flattens the
      // crown, while each leaf is turned by the full angle so that it still points outwards.
      const float a = kPi * (0.1f + 0.2f * static_cast<float>(k));
      leaves.push_back(EllipseAt(glm::vec2(0.53f, 0.62f) + 0.16f * glm::vec2(std::cos(a), std::sin(a) * 0.6f), {0.17f, 0.05f}, a));
    }
    p.Body(Union(leaves));
    p.Trim(Union({CircleAt({0.49f, 0.58f}, 0.035f), CircleAt({0.57f, 0.57f}, 0.035f)}));
  } else if (n == "ball") {
    p.Body(CircleAt(c, 0.32f));
    // With the inner radius at 0.1 against 0.13 outside, the five-pointed star is so blunt that it
    // reads as the pentagon of a football.
    p.Fill(p.trim, [=](glm::vec2 q) { return Star(q, c, 0.13f, 0.1f, 5); });
    p.Ink(Union({ArcAt(c, 0.32f, 60.0f, 60.0f, 0.02f), ArcAt(c, 0.32f, 200.0f, 50.0f, 0.02f), ArcAt(c, 0.32f, 290.0f, 50.0f, 0.02f)}));
  } else if (n == "columns") {
    p.Body(Union({Poly({{0.16f, 0.72f}, {0.5f, 0.9f}, {0.84f, 0.72f}}), BoxAt({0.5f, 0.14f}, {0.36f, 0.04f}),
                  BoxAt({0.5f, 0.7f}, {0.34f, 0.03f})}));
    // Columns at x 0.28, 0.5 and 0.72. They stand from y 0.18, the top of the base, to 0.66, just
    // under the lower edge of the beam at 0.67.
    for (int k = 0; k < 3; ++k) p.Body(BoxAt({0.28f + 0.22f * static_cast<float>(k), 0.42f}, {0.05f, 0.24f}));
  } else if (n == "gift") {
    p.Body(BoxAt({0.5f, 0.38f}, {0.3f, 0.24f}, 0.03f));
    p.Body(BoxAt({0.5f, 0.66f}, {0.34f, 0.06f}, 0.02f));
    p.Trim(Union({BoxAt({0.5f, 0.42f}, {0.05f, 0.3f}), EllipseAt({0.4f, 0.78f}, {0.1f, 0.05f}, 0.5f),
                  EllipseAt({0.6f, 0.78f}, {0.1f, 0.05f}, -0.5f)}));
  } else if (n == "planet") {
    p.Body(CircleAt(c, 0.22f));
    p.Fill(p.trim, [=](glm::vec2 q) {
      // The ring's far half hides behind the planet.
      const float ring = std::abs(Ellipse(q, c, {0.4f, 0.1f}, 0.35f)) - 0.025f;
      // Points inside the planet and above the tilted line return 1, which counts as outside, so
      // the ring is left out there and seems to pass behind. The slope of 0.35 roughly matches the
      // ring's turn of 0.35 radians; change them together.
      return (q.y - c.y > 0.35f * (q.x - c.x) && Circle(q, c, 0.22f) < 0.0f) ? 1.0f : ring;
    });
  } else if (n == "question") {
    p.Body(CircleAt(c, 0.36f));
    // The hook starts at -60 degrees, at the lower right, and runs 240 degrees over the top to end
    // at the left. The stem and the dot continue below it.
    p.Trim(Union({ArcAt({0.5f, 0.6f}, 0.12f, -60.0f, 240.0f, 0.05f), Stroke({0.5f, 0.48f}, {0.5f, 0.4f}, 0.05f), CircleAt({0.5f, 0.26f}, 0.05f)}));
  } else if (n == "school_bag") {
    p.Outline(p.ink, ArcAt({0.5f, 0.72f}, 0.12f, 0.0f, 180.0f, 0.03f), 0.02f);
    p.Body(BoxAt({0.5f, 0.44f}, {0.26f, 0.3f}, 0.08f));
    p.Trim(Union({BoxAt({0.5f, 0.3f}, {0.16f, 0.1f}, 0.04f), BoxAt({0.5f, 0.6f}, {0.26f, 0.02f})}));
  } else {  // skyline
    // Roof heights from left to right; the loop below runs over exactly five, so the two must
    // change together.
    const float tops[] = {0.5f, 0.72f, 0.4f, 0.85f, 0.58f};
    for (int k = 0; k < 5; ++k) {
      const float x = 0.18f + 0.16f * static_cast<float>(k);
      const float h = tops[k];
      // Turns the ground at 0.1 and the roof at h into a centre and a half height: h = 0.5 gives a
      // centre of 0.3 and a half height of 0.2, so the box spans 0.1 to 0.5.
      p.Body(BoxAt({x, (0.1f + h) / 2.0f}, {0.065f, (h - 0.1f) / 2.0f}));
      // One window every 0.1 up to 0.05 below the roof: a roof at 0.5 gets windows at 0.2, 0.3 and
      // 0.4, one at 0.4 gets two.
      for (float y = 0.2f; y < h - 0.05f; y += 0.1f) p.Trim(BoxAt({x, y}, {0.025f, 0.025f}));
    }
  }
}

// Signs of the screens: the tutorial's pointing hand and ground arrow, the ad-choices mark.
void SignIcon(Painter& p, std::string_view n) {
  if (n == "hand") {
    // A hand pointing up with its index finger, a cuff at the wrist.
    p.Body(Union({BoxAt({0.52f, 0.36f}, {0.19f, 0.17f}, 0.08f), BoxAt({0.45f, 0.64f}, {0.065f, 0.26f}, 0.065f),
                  CircleAt({0.59f, 0.52f}, 0.065f), CircleAt({0.67f, 0.48f}, 0.06f),
                  EllipseAt({0.31f, 0.42f}, {0.06f, 0.12f}, -0.5f)}));
    // Short dark creases separate the folded fingers, which the union above has melted into a
    // single shape.
    p.Ink(Union({Stroke({0.52f, 0.46f}, {0.53f, 0.52f}, 0.012f), Stroke({0.6f, 0.44f}, {0.61f, 0.49f}, 0.012f)}));
    p.Outline(p.ink, BoxAt({0.52f, 0.14f}, {0.18f, 0.06f}, 0.03f), 0.02f);
    p.Trim(BoxAt({0.52f, 0.14f}, {0.18f, 0.06f}, 0.03f));
  } else if (n == "arrow") {
    p.Body(Union({Poly({{0.5f, 0.94f}, {0.88f, 0.52f}, {0.12f, 0.52f}}), BoxAt({0.5f, 0.3f}, {0.14f, 0.24f}, 0.03f)}));
  } else {  // ad_choices: an "i" in a disc
    p.Body(CircleAt({0.5f, 0.5f}, 0.4f));
    p.Trim(Union({CircleAt({0.5f, 0.7f}, 0.065f), Stroke({0.5f, 0.28f}, {0.5f, 0.52f}, 0.055f)}));
  }
}

// ---- styles: a figure in an outfit, the effects, and the marks of the style screens ----
void OutfitIcon(Painter& p, std::string_view n, const std::vector<glm::vec4>& colors) {
  // Reads the colour list directly, because Painter keeps only the first three entries. A missing
  // entry gets the given fallback, so an outfit icon can be painted with a short list.
  auto at = [&](size_t i, glm::vec4 fallback) { return i < colors.size() ? colors[i] : fallback; };
  const glm::vec4 shirt = p.main, bottom = p.trim;
  const glm::vec4 skin = at(3, glm::vec4(0.945f, 0.784f, 0.647f, 1.0f));
  const glm::vec4 hair = at(4, glm::vec4(0.3f, 0.2f, 0.15f, 1.0f));
  const glm::vec4 shoes = at(5, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
  // One fixed dark ink for the whole figure instead of the shade of the main colour, since the
  // parts under these outlines have different colours of their own.
  const glm::vec4 ink = glm::vec4(0.2f, 0.12f, 0.2f, 1.0f);
  const bool trousers = n == "outfit_trousers";
  const glm::vec2 head(0.5f, 0.77f);
  const float r = 0.115f;
  // Back to front: hair behind the head, legs, shoes, the bottom, the top and arms, the head.
  const Sdf hairBack = BoxAt({0.5f, 0.72f}, {0.14f, 0.12f}, 0.08f);
  p.Outline(Shade(hair, 0.6f), hairBack, 0.03f);
  p.Fill(hair, hairBack);
  const Sdf legs = Union({BoxAt({0.455f, 0.24f}, {0.03f, 0.13f}, 0.02f), BoxAt({0.545f, 0.24f}, {0.03f, 0.13f}, 0.02f)});
  p.Outline(ink, legs, 0.025f);
  p.Fill(skin, legs);
  const Sdf feet = Union({EllipseAt({0.44f, 0.105f}, {0.06f, 0.03f}), EllipseAt({0.56f, 0.105f}, {0.06f, 0.03f})});
  p.Outline(ink, feet, 0.025f);
  p.Fill(shoes, feet);
  // Trousers reach down to y 0.14 and hide the legs painted before; the skirt ends at 0.29 and
  // leaves them showing down to the shoes.
  const Sdf lower = trousers ? Poly({{0.39f, 0.5f}, {0.61f, 0.5f}, {0.6f, 0.14f}, {0.51f, 0.14f}, {0.5f, 0.36f},
                                     {0.49f, 0.14f}, {0.4f, 0.14f}})
                             : Poly({{0.39f, 0.5f}, {0.61f, 0.5f}, {0.7f, 0.29f}, {0.3f, 0.29f}});
  p.Outline(ink, lower, 0.03f);
  p.Fill(bottom, lower);
  // Painted before the top, so the torso covers the shoulder ends of the sleeves.
  const Sdf arms = Union({Stroke({0.39f, 0.63f}, {0.31f, 0.46f}, 0.035f), Stroke({0.61f, 0.63f}, {0.69f, 0.46f}, 0.035f)});
  p.Outline(ink, arms, 0.025f);
  p.Fill(shirt, arms);
  const Sdf hands = Union({CircleAt({0.305f, 0.44f}, 0.03f), CircleAt({0.695f, 0.44f}, 0.03f)});
  p.Outline(ink, hands, 0.02f);
  p.Fill(skin, hands);
  const Sdf top = BoxAt({0.5f, 0.57f}, {0.115f, 0.1f}, 0.04f);
  p.Outline(ink, top, 0.03f);
  p.Fill(shirt, top);
  p.Fill(Shade(shirt, 0.82f), BoxAt({0.5f, 0.49f}, {0.11f, 0.015f}));
  p.Outline(ink, CircleAt(head, r), 0.03f);
  p.Fill(skin, CircleAt(head, r));
  // The hair is the part of a slightly larger circle above a slanted line. The line falls by 0.25
  // per unit to the right, which gives a side-swept fringe.
  p.Fill(hair, [=](glm::vec2 q) { return std::max(Circle(q, head, r + 0.012f), -(q.y - head.y - 0.015f + 0.25f * (q.x - head.x))); });
  p.Fill(glm::vec4(0.17f, 0.17f, 0.17f, 1.0f), Union({CircleAt(head + glm::vec2(-0.042f, -0.02f), 0.014f),
                                                     CircleAt(head + glm::vec2(0.042f, -0.02f), 0.014f)}));
  p.Fill(glm::vec4(0.9f, 0.45f, 0.5f, 0.6f), Union({CircleAt(head + glm::vec2(-0.07f, -0.055f), 0.018f),
                                                   CircleAt(head + glm::vec2(0.07f, -0.055f), 0.018f)}));
}

// A small four-pointed glint.
Sdf Glint(glm::vec2 c, float r) {
  // An inner radius of only 0.28 of the outer one pulls the star in to four thin spikes.
  return [=](glm::vec2 q) { return Star(q, c, r, r * 0.28f, 4); };
}

void EffectIcon(Painter& p, std::string_view n) {
  const glm::vec2 c(0.5f, 0.5f);
  const glm::vec4 glow(glm::vec3(p.trim), 0.35f);
  if (n == "halo") {
    // Three bands of falling width, 0.07, 0.035 and 0.012 to each side, follow the same ellipse:
    // the soft glow, the ring and a thin highlight. abs() turns the filled ellipse into its edge.
    p.Fill(glow, [=](glm::vec2 q) { return std::abs(Ellipse(q, c, {0.33f, 0.14f})) - 0.07f; });
    p.Fill(p.main, [=](glm::vec2 q) { return std::abs(Ellipse(q, c, {0.33f, 0.14f})) - 0.035f; });
    // The extra term keeps the highlight to the part above the centre, as if lit from above.
    p.Fill(p.trim, [=](glm::vec2 q) { return std::max(std::abs(Ellipse(q, c, {0.33f, 0.14f})) - 0.012f, c.y + 0.02f - q.y); });
    p.Fill(p.trim, Union({Glint({0.22f, 0.76f}, 0.07f), Glint({0.8f, 0.3f}, 0.06f), Glint({0.7f, 0.8f}, 0.045f)}));
  } else if (n == "sparkle_crown") {
    const Sdf crown = Poly({{0.18f, 0.3f}, {0.82f, 0.3f}, {0.86f, 0.68f}, {0.7f, 0.5f}, {0.5f, 0.76f}, {0.3f, 0.5f}, {0.14f, 0.68f}});
    p.Outline(Shade(p.main, 0.6f), crown, 0.035f);
    p.Fill(p.main, crown);
    p.Fill(Shade(p.main, 0.85f), BoxAt({0.5f, 0.33f}, {0.32f, 0.04f}));
    p.Trim(Union({CircleAt({0.5f, 0.44f}, 0.05f), CircleAt({0.32f, 0.4f}, 0.035f), CircleAt({0.68f, 0.4f}, 0.035f)}));
    p.Fill(glm::vec4(1.0f), Union({Glint({0.14f, 0.72f}, 0.05f), Glint({0.86f, 0.72f}, 0.05f), Glint({0.5f, 0.82f}, 0.06f)}));
  } else if (n == "hearts") {
    const glm::vec4 deep = Shade(p.main, 0.65f);
    auto heart = [&](glm::vec2 at, float size, const glm::vec4& color) {
      const Sdf h = [=](glm::vec2 q) { return Heart(q, at, size); };
      p.Outline(deep, h, 0.03f);
      p.Fill(color, h);
      // Offset and radii scale with the heart's size, so the gloss sits at the same place on each:
      // for size 0.3 it lies 0.09 left of and 0.036 above `at`.
      p.Fill(glm::vec4(1.0f, 1.0f, 1.0f, 0.55f), EllipseAt(at + glm::vec2(-0.3f, 0.12f) * size, glm::vec2(0.1f, 0.06f) * size, 0.7f));
    };
    // The order sets the depth: the largest heart comes last and overlaps the two behind it.
    heart({0.3f, 0.36f}, 0.3f, p.trim);
    heart({0.72f, 0.42f}, 0.26f, p.main);
    heart({0.5f, 0.66f}, 0.36f, p.main);
  } else if (n == "snowflakes") {
    std::vector<Sdf> flake;
    for (int k = 0; k < 3; ++k) {
      const float a = kPi * static_cast<float>(k) / 3.0f;
      const glm::vec2 d(std::cos(a), std::sin(a));
      // Three strokes right through the centre, 60 degrees apart, make the six arms.
      flake.push_back(Stroke(c - 0.3f * d, c + 0.3f * d, 0.03f));
      for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 base = c + side * 0.18f * d;
        for (float turn : {0.6f, -0.6f}) {
          // The two barbs lean 0.6 radians to either side of the arm's outward direction. On the
          // arm with side = -1 that direction is the opposite of a, hence the added half turn;
          // without it those barbs would point inwards.
          const float b = a + (side > 0 ? 0.0f : kPi) + turn;
          flake.push_back(Stroke(base, base + 0.1f * glm::vec2(std::cos(b), std::sin(b)), 0.022f));
        }
      }
    }
    p.Outline(Shade(p.trim, 0.7f), Union(flake), 0.025f);
    p.Fill(p.main, Union(flake));
    p.Fill(p.trim, Union({CircleAt({0.16f, 0.2f}, 0.04f), CircleAt({0.84f, 0.76f}, 0.035f), CircleAt({0.82f, 0.2f}, 0.03f)}));
  } else if (n == "aura") {
    p.Fill(glow, [=](glm::vec2 q) { return std::abs(Circle(q, c, 0.3f)) - 0.08f; });
    p.Fill(p.main, [=](glm::vec2 q) { return std::abs(Circle(q, c, 0.3f)) - 0.035f; });
    for (int k = 0; k < 8; ++k) {
      // Eight glints, 45 degrees apart and turned by 0.2 so that none stands straight up; large
      // and small ones alternate.
      const float a = kPi * static_cast<float>(k) / 4.0f + 0.2f;
      p.Fill(p.trim, Glint(c + 0.38f * glm::vec2(std::cos(a), std::sin(a)), k % 2 == 0 ? 0.06f : 0.04f));
    }
  } else if (n == "bubbles") {
    // Each entry packs a bubble's centre in x and y and its radius in z.
    const glm::vec3 spots[] = {{0.36f, 0.34f, 0.2f}, {0.66f, 0.5f, 0.14f}, {0.44f, 0.74f, 0.1f}, {0.76f, 0.8f, 0.07f},
                               {0.22f, 0.66f, 0.07f}};
    for (const glm::vec3& b : spots) {
      const glm::vec2 at(b.x, b.y);
      p.Fill(glm::vec4(glm::vec3(p.main), 0.45f), CircleAt(at, b.z));
      p.Outline(p.main, CircleAt(at, b.z), 0.025f);
      p.Fill(p.trim, EllipseAt(at + glm::vec2(-0.35f, 0.35f) * b.z, glm::vec2(0.28f, 0.16f) * b.z, 0.8f));
    }
  } else {  // star_burst
    const Sdf star = [=](glm::vec2 q) { return Star(q, c, 0.4f, 0.18f, 5); };
    // A larger star with blunter points, painted first, shows past the edges of the real one as a
    // glow.
    p.Fill(glow, [=](glm::vec2 q) { return Star(q, c, 0.46f, 0.24f, 5); });
    p.Outline(Shade(p.main, 0.65f), star, 0.035f);
    p.Fill(p.main, star);
    p.Fill(p.trim, [=](glm::vec2 q) { return Star(q, c + glm::vec2(0.0f, 0.01f), 0.17f, 0.08f, 5); });
  }
}

void MarkIcon(Painter& p, std::string_view n) {
  const glm::vec2 c(0.5f, 0.5f);
  if (n == "lock") {
    // The shackle is painted before the body, whose top edge at y 0.58 lies above the arch's ends
    // at 0.56, so they disappear into it.
    p.Fill(Shade(p.main, 0.6f), ArcAt({0.5f, 0.56f}, 0.17f, 0.0f, 180.0f, 0.07f));
    p.Body(BoxAt({0.5f, 0.38f}, {0.26f, 0.2f}, 0.06f));
    p.Trim(Union({CircleAt({0.5f, 0.42f}, 0.055f), BoxAt({0.5f, 0.33f}, {0.025f, 0.07f})}));
  } else if (n == "check") {
    p.Body(CircleAt(c, 0.42f));
    // Both strokes share the point (0.44, 0.36), and their round ends close the corner of the
    // tick.
    p.Trim(Union({Stroke({0.3f, 0.52f}, {0.44f, 0.36f}, 0.06f), Stroke({0.44f, 0.36f}, {0.72f, 0.66f}, 0.06f)}));
  } else if (n == "star") {
    const Sdf star = [=](glm::vec2 q) { return Star(q, c + glm::vec2(0.0f, -0.03f), 0.46f, 0.2f, 5); };
    p.Body(star);
    p.Fill(glm::vec4(glm::vec3(p.trim), 0.6f), EllipseAt({0.4f, 0.6f}, {0.08f, 0.045f}, 0.6f));
  } else {  // ad_play: a video to watch
    p.Body(BoxAt(c, {0.4f, 0.3f}, 0.1f));
    p.Trim(Poly({{0.42f, 0.34f}, {0.42f, 0.66f}, {0.66f, 0.5f}}));
  }
}

// Selects the drawing function in PaintPicture. A new value needs a case in the switch there, as
// without one the icon would get its tile and nothing else.
enum class Family { Hat, Glasses, Top, Dress, Bottom, Shoe, Bag, Wings, Neck, Hair, Face, None, Theme, Outfit, Effect, Mark, Sign };

struct Thing {
  std::string_view name;
  Family family;
  // Swaps only the name, not the family, so it must be a name that the same family's function
  // draws. It is not looked up again: tunic leads to toga and stops there.
  std::string_view drawing = {};  // the picture of another thing it looks like; empty: its own
};

// The list of valid icon names: one that is not here is no picture. An entry without a branch in
// its family's function gets that function's last, general case, as sunglasses, handbag and loafer
// do.
constexpr Thing kThings[] = {
    {"top_hat", Family::Hat}, {"witch_hat", Family::Hat}, {"santa_hat", Family::Hat}, {"sun_hat", Family::Hat},
    {"straw_hat", Family::Hat}, {"cap", Family::Hat}, {"beret", Family::Hat},
    {"beanie", Family::Hat}, {"helmet", Family::Hat}, {"space_helmet", Family::Hat}, {"graduation_cap", Family::Hat},
    {"crown", Family::Hat}, {"crested_helmet", Family::Hat}, {"headphones", Family::Hat}, {"hairband", Family::Hat},
    {"bow", Family::Hat}, {"headphones_cat", Family::Hat, "headphones"}, {"headphones_sport", Family::Hat, "headphones"},
    {"hairband_flower", Family::Hat, "hairband"}, {"sweatband", Family::Hat, "hairband"}, {"hairband_jewel", Family::Hat},
    {"bow_big", Family::Hat, "bow"}, {"bow_side", Family::Hat, "bow"},
    {"sunglasses", Family::Glasses}, {"round_glasses", Family::Glasses}, {"heart_glasses", Family::Glasses},
    {"star_glasses", Family::Glasses}, {"cat_eye", Family::Glasses}, {"shield_glasses", Family::Glasses}, {"monocle", Family::Glasses}, {"goggles", Family::Glasses},
    {"painted_top", Family::Top}, {"sweater", Family::Top}, {"jacket", Family::Top}, {"coat", Family::Top},
    {"school_uniform", Family::Top}, {"armor", Family::Top}, {"space_suit", Family::Top}, {"kimono", Family::Top},
    {"toga", Family::Top}, {"painted_swim_top", Family::Top}, {"tank_top", Family::Top}, {"halter_bikini", Family::Top},
    {"tee", Family::Top, "painted_top"}, {"tee_print", Family::Top, "painted_top"}, {"aloha", Family::Top, "painted_top"},
    {"party_top", Family::Top, "painted_top"}, {"tunic", Family::Top, "toga"},
    {"bikini_top", Family::Top, "painted_swim_top"}, {"cardigan", Family::Top, "jacket"},
    {"military_coat", Family::Top, "coat"}, {"puffer", Family::Top, "sweater"},
    {"dress_a_line", Family::Dress}, {"gown", Family::Dress}, {"mini_dress", Family::Dress}, {"party_dress", Family::Dress},
    {"sun_dress", Family::Dress}, {"tennis_dress", Family::Dress}, {"space_dress", Family::Dress}, {"tutu", Family::Dress},
    {"skirt_short", Family::Bottom}, {"skirt_long", Family::Bottom}, {"pleated_skirt", Family::Bottom},
    {"toga_skirt", Family::Bottom}, {"grass_skirt", Family::Bottom}, {"painted_legs", Family::Bottom},
    {"painted_shorts", Family::Bottom}, {"painted_swim_bottom", Family::Bottom},
    {"jeans", Family::Bottom, "painted_legs"}, {"sweatpants", Family::Bottom, "painted_legs"},
    {"cargo_pants", Family::Bottom, "painted_legs"}, {"flares", Family::Bottom, "painted_legs"},
    {"harem_pants", Family::Bottom, "painted_legs"}, {"plaid_trousers", Family::Bottom, "painted_legs"},
    {"shorts", Family::Bottom, "painted_shorts"}, {"swim_bottom", Family::Bottom, "painted_swim_bottom"},
    {"sneaker", Family::Shoe}, {"boot", Family::Shoe}, {"heel", Family::Shoe}, {"sandal", Family::Shoe},
    {"flip_flop", Family::Shoe}, {"loafer", Family::Shoe}, {"cleat", Family::Shoe}, {"space_boot", Family::Shoe},
    {"handbag", Family::Bag}, {"tote", Family::Bag}, {"clutch", Family::Bag}, {"backpack", Family::Bag},
    {"satchel", Family::Bag}, {"sport_bag", Family::Bag}, {"basket", Family::Bag}, {"jet_pack", Family::Bag},
    {"space_pack", Family::Bag}, {"book_bag", Family::Bag, "backpack"},
    {"angel_wings", Family::Wings}, {"fairy_wings", Family::Wings}, {"butterfly_wings", Family::Wings},
    {"bat_wings", Family::Wings}, {"dragon_wings", Family::Wings}, {"feather_wings", Family::Wings},
    {"jet_wings", Family::Wings, "dragon_wings"},
    {"scarf", Family::Neck}, {"long_scarf", Family::Neck}, {"knit_scarf", Family::Neck}, {"silk_scarf", Family::Neck},
    {"feather_boa", Family::Neck}, {"bandana", Family::Neck}, {"necklace", Family::Neck}, {"pearls", Family::Neck},
    {"pendant", Family::Neck}, {"chain", Family::Neck}, {"choker", Family::Neck}, {"torc", Family::Neck},
    {"medal", Family::Neck}, {"lei", Family::Neck},
    {"hair_long", Family::Hair}, {"hair_short", Family::Hair}, {"bun", Family::Hair}, {"ponytail", Family::Hair},
    {"pigtails", Family::Hair}, {"afro", Family::Hair}, {"bob", Family::Hair}, {"braid", Family::Hair},
    {"curly", Family::Hair},
    {"face", Family::Face}, {"none", Family::None},
    {"sun", Family::Theme}, {"palm", Family::Theme}, {"ball", Family::Theme}, {"columns", Family::Theme},
    {"gift", Family::Theme}, {"planet", Family::Theme}, {"question", Family::Theme}, {"school_bag", Family::Theme},
    {"skyline", Family::Theme},
    {"outfit_skirt", Family::Outfit}, {"outfit_trousers", Family::Outfit},
    {"halo", Family::Effect}, {"sparkle_crown", Family::Effect}, {"hearts", Family::Effect}, {"snowflakes", Family::Effect},
    {"aura", Family::Effect}, {"bubbles", Family::Effect}, {"star_burst", Family::Effect},
    {"lock", Family::Mark}, {"check", Family::Mark}, {"star", Family::Mark}, {"ad_play", Family::Mark},
    {"hand", Family::Sign}, {"arrow", Family::Sign}, {"ad_choices", Family::Sign},
};

// Returns a pointer into the constant table, so it stays valid for the whole run. With a repeated
// name the first entry wins.
const Thing* FindThing(std::string_view name) {
  for (const Thing& t : kThings)
    if (t.name == name) return &t;
  return nullptr;
}

// A rosette: a scalloped disc with a ring, and ribbon tails; the perfect one has stars.
void Badge(Painter& p, bool perfect) {
  const glm::vec2 c(0.5f, 0.56f);
  const glm::vec4 deep = Shade(p.main, 0.75f);
  // The ribbon tails go first, because their upper ends at y 0.4 have to vanish under the disc
  // painted over them.
  p.Fill(deep, Union({Poly({{0.34f, 0.4f}, {0.46f, 0.4f}, {0.4f, 0.06f}, {0.33f, 0.14f}, {0.26f, 0.08f}}),
                      Poly({{0.54f, 0.4f}, {0.66f, 0.4f}, {0.74f, 0.08f}, {0.67f, 0.14f}, {0.6f, 0.06f}})}));
  // Sixteen points with radii as close as 0.4 and 0.34 give a gently notched rim instead of a
  // spiky star.
  auto scallop = [=](glm::vec2 q) { return Star(q, c, 0.4f, 0.34f, 16); };
  p.Outline(deep, scallop, 0.03f);
  p.Fill(p.main, scallop);
  p.Outline(p.trim, CircleAt(c, 0.27f), 0.03f);
  // A faint white over the upper half of the inner disc gives the badge a sheen.
  p.Fill(glm::vec4(glm::vec3(1.0f), 0.18f), [=](glm::vec2 q) { return std::max(Circle(q, c, 0.25f), c.y + 0.02f - q.y); });
  if (perfect)
    for (int k = -1; k <= 1; ++k) {
      // Places the stars at x 0.3, 0.5 and 0.7, with the middle one at y 0.9 and the outer two at
      // 0.86, so they follow the curve of the rim.
      const glm::vec2 s(0.5f + 0.2f * static_cast<float>(k), 0.9f - 0.04f * std::abs(static_cast<float>(k)));
      p.Outline(deep, [=](glm::vec2 q) { return Star(q, s, 0.07f, 0.03f, 5); }, 0.02f);
      p.Fill(p.trim, [=](glm::vec2 q) { return Star(q, s, 0.07f, 0.03f, 5); });
    }
}

}  // namespace

// Checks the whole name and not just its prefix, so "icon:" with an unlisted thing is refused.
// PaintPicture depends on this, as it looks the thing up again without a check.
bool IsPicture(std::string_view name) {
  if (name.starts_with(kMoodPrefix)) {
    const std::string_view mood = name.substr(kMoodPrefix.size());
    return std::find(std::begin(kMoods), std::end(kMoods), mood) != std::end(kMoods);
  }
  if (name.starts_with(kBadgePrefix)) {
    const std::string_view verdict = name.substr(kBadgePrefix.size());
    return verdict == "good" || verdict == "perfect";
  }
  return name.starts_with(kIconPrefix) && FindThing(name.substr(kIconPrefix.size())) != nullptr;
}

bool PaintPicture(std::string_view name, const std::vector<glm::vec4>& colors, PictureCanvas& canvas) {
  // Nothing has touched the canvas yet, so an unknown name leaves it as it was.
  if (!IsPicture(name)) return false;
  Painter p(canvas, colors);
  if (name.starts_with(kMoodPrefix)) {
    MoodFace(p, name.substr(kMoodPrefix.size()));
    return true;
  }
  if (name.starts_with(kBadgePrefix)) {
    Badge(p, name.substr(kBadgePrefix.size()) == "perfect");
    return true;
  }
  // FindThing cannot return null here: moods and badges have already returned, and IsPicture has
  // found this name in the table.
  const Thing& thing = *FindThing(name.substr(kIconPrefix.size()));
  const std::string_view drawing = thing.drawing.empty() ? thing.name : thing.drawing;
  // Only icons get the tile. Moods and badges return earlier, so a third colour has no effect on
  // them.
  p.Tile();
  switch (thing.family) {
    case Family::Hat:
      HatIcon(p, drawing);
      break;
    case Family::Glasses:
      GlassesIcon(p, drawing);
      break;
    case Family::Top:
      TopIcon(p, drawing);
      break;
    case Family::Dress:
      DressIcon(p, drawing);
      break;
    case Family::Bottom:
      BottomIcon(p, drawing);
      break;
    case Family::Shoe:
      ShoeIcon(p, drawing);
      break;
    case Family::Bag:
      BagIcon(p, drawing);
      break;
    case Family::Wings:
      WingsIcon(p, drawing);
      break;
    case Family::Neck:
      NeckIcon(p, drawing);
      break;
    case Family::Hair:
      HairIcon(p, drawing);
      break;
    case Family::Face:
      FaceIcon(p);
      break;
    case Family::None:
      NoneIcon(p);
      break;
    case Family::Theme:
      ThemeIcon(p, drawing);
      break;
    case Family::Outfit:
      // The outfit also gets the raw colours, for the skin, hair and shoes. This family and those
      // below pass the thing's own name, so a `drawing` set on one of their entries would be
      // ignored.
      OutfitIcon(p, thing.name, colors);
      break;
    case Family::Effect:
      EffectIcon(p, thing.name);
      break;
    case Family::Mark:
      MarkIcon(p, thing.name);
      break;
    case Family::Sign:
      SignIcon(p, thing.name);
      break;
  }
  return true;
}

}  // namespace platform::pattern
