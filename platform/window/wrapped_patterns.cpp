// Patterns painted once around a shape: the faces on the round head and a shirt's collar.
//
// A face is drawn in degrees of the head's sphere: x the longitude (the face looks out at
// 180, where the sphere's u is 0.5), y the latitude (90 at the equator), so features keep
// their shape on the sphere whatever the texture's size. Slots: 1 ink, 2 accent, 3 cheeks;
// the base is the skin. A pupil's shine is the skin brightened to white.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/window/pattern_drawers.h"

namespace platform::pattern {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDeg = kPi / 180.0f;
constexpr int kInk = 1;
constexpr int kAccent = 2;
constexpr int kCheek = 3;
constexpr std::string_view kFacePrefix = "face:";

enum class Eyes { Dot, Happy, Closed, Lashes, Heart, Star, Sparkle, Wide, Shades, Narrow };
enum class Mouth { Small, Smile, Grin, Laugh, Oh, Kiss, Flat, Smirk, Cat, Wavy };
enum class Brows { None, Raised, Angry, Worried };

// One row of the table below. A blush of 0 leaves the cheeks unpainted; the fields with defaults
// may be left out of a row.
struct Expression {
  std::string_view name;
  Eyes left;
  Eyes right;  // as seen from the front
  Mouth mouth;
  float blush;
  Brows brows = Brows::None;
  bool freckles = false;
  bool gem = false;
};

// Names are stored without the "face:" prefix. The search takes the first match, so a repeated
// name would hide the later row.
constexpr Expression kExpressions[] = {
    {"neutral", Eyes::Dot, Eyes::Dot, Mouth::Small, 0.0f},
    {"smile", Eyes::Dot, Eyes::Dot, Mouth::Smile, 0.45f},
    {"grin", Eyes::Dot, Eyes::Dot, Mouth::Grin, 0.5f},
    {"wink", Eyes::Dot, Eyes::Happy, Mouth::Smile, 0.5f},
    {"laugh", Eyes::Happy, Eyes::Happy, Mouth::Laugh, 0.6f},
    {"blush", Eyes::Dot, Eyes::Dot, Mouth::Small, 0.95f},
    {"cool", Eyes::Shades, Eyes::Shades, Mouth::Smirk, 0.0f},
    {"cheerful", Eyes::Happy, Eyes::Happy, Mouth::Grin, 0.55f},
    {"cheeky", Eyes::Happy, Eyes::Dot, Mouth::Cat, 0.5f},
    {"calm", Eyes::Closed, Eyes::Closed, Mouth::Small, 0.3f},
    {"dreamy", Eyes::Lashes, Eyes::Lashes, Mouth::Small, 0.6f},
    {"fierce", Eyes::Narrow, Eyes::Narrow, Mouth::Smirk, 0.0f, Brows::Angry},
    {"focused", Eyes::Narrow, Eyes::Narrow, Mouth::Flat, 0.0f},
    {"heart_eyes", Eyes::Heart, Eyes::Heart, Mouth::Grin, 0.6f},
    {"kiss", Eyes::Happy, Eyes::Happy, Mouth::Kiss, 0.6f},
    {"mystic", Eyes::Lashes, Eyes::Lashes, Mouth::Small, 0.2f, Brows::None, false, true},
    {"proud", Eyes::Happy, Eyes::Happy, Mouth::Smile, 0.3f, Brows::Raised},
    {"shy", Eyes::Dot, Eyes::Dot, Mouth::Wavy, 0.9f, Brows::Worried},
    {"sleepy", Eyes::Closed, Eyes::Closed, Mouth::Oh, 0.2f},
    {"sparkle", Eyes::Sparkle, Eyes::Sparkle, Mouth::Grin, 0.5f},
    {"star_eyes", Eyes::Star, Eyes::Star, Mouth::Laugh, 0.4f},
    {"sunny", Eyes::Happy, Eyes::Happy, Mouth::Laugh, 0.55f, Brows::None, true},
    {"surprised", Eyes::Wide, Eyes::Wide, Mouth::Oh, 0.2f, Brows::Raised},
};

// Needs the prefix: "face:wink" finds its row, while a bare "wink" gives null, as an unknown name
// does.
const Expression* FindExpression(std::string_view name) {
  if (!name.starts_with(kFacePrefix)) return nullptr;
  name.remove_prefix(kFacePrefix.size());
  for (const Expression& e : kExpressions)
    if (e.name == name) return &e;
  return nullptr;
}

const glm::vec2 kCentre(180.0f, 90.0f);
// Each eye's distance from the middle, which puts them at longitudes 161 and 199.
constexpr float kEyeApart = 19.0f;
// This and the mouth's height are offsets from the equator at 90: the eyes sit at latitude 84 and
// the mouth at 64.
constexpr float kEyeHeight = -6.0f;
constexpr float kMouthHeight = -26.0f;

// `reach` is half the side of the square handed to Fill as the shape's bounds, so it has to cover
// the shape's furthest point from `c`, line thickness included.
template <class Distance>
void Paint(MaskCanvas& m, int slot, glm::vec2 c, float reach, const Distance& d, float amount = 1.0f) {
  m.Fill(slot, c - glm::vec2(reach), c + glm::vec2(reach), d, amount);
}

// A white shine: the skin uncovered and brightened.
void Shine(MaskCanvas& m, glm::vec2 c, float r) {
  auto d = [=](glm::vec2 p) { return Circle(p, c, r); };
  // Slot 0 is the bare skin. Without this step the brightening would act on the ink or accent
  // beneath.
  Paint(m, 0, c, r, d);
  m.Brighten(c - glm::vec2(r), c + glm::vec2(r), d, 2.0f);
}

// Takes a start and a span in degrees and hands on radians. A start of 215 with a span of 110 ends
// at 325, centred on 270, the bottom of the circle, which makes a smile; arcs centred on 90 are
// humps.
void Arc(MaskCanvas& m, glm::vec2 c, float radius, float fromDeg, float spanDeg, float thickness, int slot = kInk) {
  Paint(m, slot, c, radius + thickness,
        [=](glm::vec2 p) { return pattern::Arc(p, c, radius, fromDeg * kDeg, spanDeg * kDeg, thickness); });
}

// `side` is -1 for the left eye and 1 for the right. Just the lashes and the shades' outward shift
// use it; the shines keep the same offset on both eyes, so the light seems to come from one
// direction.
void Eye(MaskCanvas& m, Eyes kind, glm::vec2 e, float side) {
  switch (kind) {
    case Eyes::Dot:
      Paint(m, kInk, e, 8.0f, [=](glm::vec2 p) { return Ellipse(p, e, {5.0f, 6.5f}); });
      Shine(m, e + glm::vec2(1.6f, 2.4f), 1.7f);
      break;
    case Eyes::Happy:
      Arc(m, e + glm::vec2(0.0f, -2.5f), 5.0f, 20.0f, 140.0f, 1.3f);
      break;
    case Eyes::Closed:
      Arc(m, e + glm::vec2(0.0f, 3.0f), 5.0f, 205.0f, 130.0f, 1.2f);
      break;
    case Eyes::Lashes:
      Arc(m, e + glm::vec2(0.0f, 3.0f), 5.0f, 205.0f, 130.0f, 1.2f);
      for (int k = 0; k < 3; ++k) {
        const float a = (210.0f + 20.0f * static_cast<float>(k)) * kDeg;
        // The cosine is negative from 210 to 250 degrees, so negating it and multiplying by `side`
        // points the lashes away from the nose on both eyes. `dir` has length 1, so each root lies
        // on the lid's arc of radius 5.
        const glm::vec2 dir(side * -std::cos(a), std::sin(a));
        const glm::vec2 root = e + glm::vec2(0.0f, 3.0f) + 5.0f * dir;
        Paint(m, kInk, root, 4.0f, [=](glm::vec2 p) { return Segment(p, root, root + 2.5f * dir, 0.6f); });
      }
      break;
    case Eyes::Heart:
      Paint(m, kAccent, e, 9.0f, [=](glm::vec2 p) { return Heart(p, e, 10.0f); });
      Shine(m, e + glm::vec2(-2.0f, 2.0f), 1.4f);
      break;
    case Eyes::Star:
      Paint(m, kAccent, e, 9.0f, [=](glm::vec2 p) { return Star(p, e, 8.0f, 3.8f, 5); });
      Shine(m, e + glm::vec2(1.0f, 1.5f), 1.2f);
      break;
    case Eyes::Sparkle:
      Paint(m, kInk, e, 9.0f, [=](glm::vec2 p) { return Ellipse(p, e, {6.0f, 7.5f}); });
      Paint(m, kAccent, e, 7.0f, [=](glm::vec2 p) { return Ellipse(p, e + glm::vec2(0.0f, -1.5f), {4.0f, 4.8f}); });
      Shine(m, e + glm::vec2(1.8f, 3.0f), 2.1f);
      Shine(m, e + glm::vec2(-2.2f, -2.6f), 1.0f);
      break;
    case Eyes::Wide:
      Paint(m, kInk, e, 9.0f, [=](glm::vec2 p) { return Ellipse(p, e, {6.0f, 7.5f}); });
      // Both radii are 1.4 smaller than the ink's, which leaves an even dark rim. The pupil must
      // follow, as this fill would wipe it out.
      Paint(m, 0, e, 8.0f, [=](glm::vec2 p) { return Ellipse(p, e, {4.6f, 6.1f}); });
      m.Brighten(e - glm::vec2(7.0f), e + glm::vec2(7.0f), [=](glm::vec2 p) { return Ellipse(p, e, {4.6f, 6.1f}); }, 2.0f);
      Paint(m, kInk, e, 4.0f, [=](glm::vec2 p) { return Circle(p, e, 2.6f); });
      break;
    case Eyes::Shades: {
      const glm::vec2 c = e + glm::vec2(side * 1.5f, 0.0f);
      Paint(m, kInk, c, 12.0f, [=](glm::vec2 p) { return Box(p, c, {9.5f, 6.5f}, 3.5f); });
      const glm::vec2 a = c + glm::vec2(-5.0f, -2.0f);
      const glm::vec2 b = c + glm::vec2(-1.0f, 3.5f);
      Paint(m, kAccent, c, 12.0f, [=](glm::vec2 p) { return Segment(p, a, b, 0.9f); }, 0.8f);
      break;
    }
    case Eyes::Narrow:
      // The larger of two distances is the overlap of two shapes: here the ellipse and the half
      // plane below e.y + 1.5, which cuts the eye's top flat. The line drawn next lies along that
      // cut as the lid.
      Paint(m, kInk, e, 8.0f, [=](glm::vec2 p) { return std::max(Ellipse(p, e, {5.2f, 6.0f}), p.y - (e.y + 1.5f)); });
      Paint(m, kInk, e, 9.0f, [=](glm::vec2 p) { return Segment(p, e + glm::vec2(-6.5f, 1.8f), e + glm::vec2(6.5f, 1.8f), 0.9f); });
      Shine(m, e + glm::vec2(1.6f, -0.5f), 1.3f);
      break;
  }
}

void MouthOf(MaskCanvas& m, Mouth kind, glm::vec2 c) {
  switch (kind) {
    case Mouth::Small:
      Arc(m, c + glm::vec2(0.0f, 4.0f), 5.0f, 230.0f, 80.0f, 1.1f);
      break;
    case Mouth::Smile:
      Arc(m, c + glm::vec2(0.0f, 5.0f), 8.0f, 215.0f, 110.0f, 1.3f);
      break;
    case Mouth::Grin:
    case Mouth::Laugh: {
      const float r = kind == Mouth::Grin ? 7.0f : 9.0f;
      const glm::vec2 top = c + glm::vec2(0.0f, 3.0f);
      // The lower half of a disc: the second term drops all that is above `top`, leaving a
      // straight upper lip.
      auto mouth = [=](glm::vec2 p) { return std::max(Circle(p, top, r), p.y - top.y); };
      Paint(m, kInk, top, r + 2.0f, mouth);
      // Adding 0.8 shrinks the mouth by that much, so an ink edge stays around the tongue. The
      // tongue is the overlap with a circle centred on the mouth's lowest point; for a grin its
      // radius is 4.2.
      Paint(m, kAccent, top, r + 2.0f, [=](glm::vec2 p) { return std::max(mouth(p) + 0.8f, Circle(p, top + glm::vec2(0.0f, -r), r * 0.6f)); });
      break;
    }
    case Mouth::Oh:
      Paint(m, kInk, c, 6.0f, [=](glm::vec2 p) { return Ellipse(p, c, {3.0f, 3.8f}); });
      break;
    case Mouth::Kiss:
      Paint(m, kAccent, c, 7.0f, [=](glm::vec2 p) { return Heart(p, c + glm::vec2(1.0f, 0.0f), 6.0f); });
      break;
    case Mouth::Flat:
      Paint(m, kInk, c, 8.0f, [=](glm::vec2 p) { return Segment(p, c - glm::vec2(4.5f, 0.0f), c + glm::vec2(4.5f, 0.0f), 1.1f); });
      break;
    case Mouth::Smirk:
      // Runs from 250 to 325 degrees, so its middle lies right of the bottom and one corner rises
      // higher.
      Arc(m, c + glm::vec2(2.0f, 6.0f), 7.0f, 250.0f, 75.0f, 1.2f);
      break;
    case Mouth::Cat:
      Arc(m, c + glm::vec2(-3.0f, 2.0f), 3.0f, 190.0f, 160.0f, 1.0f);
      Arc(m, c + glm::vec2(3.0f, 2.0f), 3.0f, 190.0f, 160.0f, 1.0f);
      break;
    case Mouth::Wavy:
      for (int k = -1; k <= 1; ++k) {
        // True for the middle arc alone: -1 % 2 is -1 in C++, so both outer arcs take the other
        // branch.
        const bool up = k % 2 == 0;
        Arc(m, c + glm::vec2(3.2f * static_cast<float>(k), up ? 1.6f : -1.6f), 1.7f, up ? 200.0f : 20.0f, 140.0f, 0.8f);
      }
      break;
  }
}

void BrowsOf(MaskCanvas& m, Brows kind, glm::vec2 e, float side) {
  const glm::vec2 b = e + glm::vec2(0.0f, 11.0f);
  switch (kind) {
    case Brows::None:
      break;
    case Brows::Raised:
      Arc(m, b + glm::vec2(0.0f, -2.0f), 6.0f, 45.0f, 90.0f, 0.9f);
      break;
    case Brows::Angry:
    case Brows::Worried: {
      // The inner end (towards the nose) lower when angry, higher when worried.
      const float inner = kind == Brows::Angry ? -2.5f : 2.0f;
      // -side points to the nose: the left eye at longitude 161 has its inner end at 166.5.
      const glm::vec2 in = b + glm::vec2(-side * 5.5f, inner);
      const glm::vec2 out = b + glm::vec2(side * 5.5f, 0.0f);
      Paint(m, kInk, b, 9.0f, [=](glm::vec2 p) { return Segment(p, in, out, 1.0f); });
      break;
    }
  }
}

void Blush(MaskCanvas& m, float amount) {
  if (amount <= 0.0f) return;
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 c = kCentre + glm::vec2(side * 27.0f, -17.0f);
    const glm::vec2 radii(7.0f, 4.0f);
    const float px = m.pixel();
    // The bounds of 1.6 radii leave room for the soft edge, which ends at 1.2.
    m.Fill(kCheek, c - radii * 1.6f, c + radii * 1.6f, [=](glm::vec2 p) {
      // A soft edge: full at half the radii, gone a little outside them.
      const float k = glm::length((p - c) / radii);
      // Stretches a one-pixel edge over the spot: the result is minus half a pixel at k = 0.5,
      // zero at 0.85 and plus half a pixel at 1.2.
      return px * (0.5f - (1.2f - k) / 0.7f);
    }, amount);
  }
}

// Paints from back to front, as later fills cover earlier ones: the cheeks come before the
// freckles, and the eyes before the bridge of the shades.
void Face(const Expression& face, MaskCanvas& m) {
  Blush(m, face.blush);
  if (face.freckles)
    for (float side : {-1.0f, 1.0f})
      for (int k = 0; k < 3; ++k) {
        // Three freckles 24, 27.5 and 31 degrees out from the middle, the second one 2 degrees
        // higher.
        const glm::vec2 c = kCentre + glm::vec2(side * (24.0f + 3.5f * static_cast<float>(k)), -14.0f + (k == 1 ? 2.0f : 0.0f));
        Paint(m, kInk, c, 1.5f, [=](glm::vec2 p) { return Circle(p, c, 0.75f); }, 0.45f);
      }
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 e = kCentre + glm::vec2(side * kEyeApart, kEyeHeight);
    Eye(m, side < 0.0f ? face.left : face.right, e, side);
    BrowsOf(m, face.brows, e, side);
  }
  // Testing the left eye is enough while the table gives shades to both eyes or neither.
  if (face.left == Eyes::Shades) {
    const glm::vec2 a = kCentre + glm::vec2(-kEyeApart + 9.0f, kEyeHeight + 2.0f);
    const glm::vec2 b = kCentre + glm::vec2(kEyeApart - 9.0f, kEyeHeight + 2.0f);
    Paint(m, kInk, kCentre, 20.0f, [=](glm::vec2 p) { return Segment(p, a, b, 1.0f); });
  }
  if (face.gem) {
    const glm::vec2 g = kCentre + glm::vec2(0.0f, 12.0f);
    // The quarter-pi turn stands the square on its corner as a diamond.
    Paint(m, kAccent, g, 4.0f, [=](glm::vec2 p) { return Box(p, g, {2.0f, 2.0f}, 0.3f, kPi / 4.0f); });
  }
  MouthOf(m, face.mouth, kCentre + glm::vec2(0.0f, kMouthHeight));
}

// A shirt's front: a pointed collar in the second colour and a row of buttons.
void Collar(MaskCanvas& m) {
  // Coordinates here run from 0 to 1 across the canvas, not in degrees (see WrappedExtent).
  m.ShadeAll([](glm::vec2 p) { return 0.97f + 0.05f * TileFbm(p, 16, 2, 301); });
  for (float side : {-1.0f, 1.0f}) {
    // `side` mirrors the flap about x = 0.5. Its highest corner, at 1.02, lies beyond the canvas,
    // so the collar runs off the top edge.
    const std::vector<glm::vec2> flap = {{0.5f, 0.8f}, {0.5f + side * 0.26f, 1.02f}, {0.5f + side * 0.3f, 0.86f}, {0.5f + side * 0.08f, 0.7f}};
    const std::vector<glm::vec2> shadow = {{0.5f, 0.77f}, {0.5f + side * 0.27f, 0.99f}, {0.5f + side * 0.31f, 0.83f}, {0.5f + side * 0.09f, 0.67f}};
    // The shadow is the flap moved down by 0.03 and slightly outwards. A factor below 1 darkens,
    // where a shine's 2 brightens.
    m.Brighten({0.1f, 0.6f}, {0.9f, 1.0f}, [&](glm::vec2 p) { return Polygon(p, shadow); }, 0.8f);
    m.Fill(1, {0.1f, 0.6f}, {0.9f, 1.0f}, [&](glm::vec2 p) { return Polygon(p, flap); });
  }
  for (int k = 0; k < 4; ++k) {
    // The buttons' centres are at heights 0.6, 0.46, 0.32 and 0.18.
    const glm::vec2 c(0.5f, 0.6f - 0.14f * static_cast<float>(k));
    m.Fill(3, c - glm::vec2(0.03f), c + glm::vec2(0.03f), [=](glm::vec2 p) { return Circle(p, c, 0.018f); });
  }
  m.Fill(3, {0.48f, 0.0f}, {0.52f, 0.72f}, [](glm::vec2 p) { return Segment(p, {0.5f, 0.0f}, {0.5f, 0.7f}, 0.003f); }, 0.4f);
}

}  // namespace

// Accepts the same names as PaintWrapped; a new kind of pattern has to be added to both.
bool IsWrapped(std::string_view name) { return name == "collar" || FindExpression(name) != nullptr; }

// Does not check the name: whatever is not "collar" gets the face's size. 512 by 256 over 360 by
// 180 degrees is about 0.7 degrees per pixel both ways, so shapes keep their proportions.
glm::ivec2 WrappedSize(std::string_view name) { return name == "collar" ? glm::ivec2(128, 128) : glm::ivec2(512, 256); }

// The span of the coordinates the painters draw in. The face's constants are degrees and the
// collar's are fractions, so changing an extent would misplace the features.
glm::vec2 WrappedExtent(std::string_view name) { return name == "collar" ? glm::vec2(1.0f) : glm::vec2(360.0f, 180.0f); }

// Expects a canvas spanning WrappedExtent(name). An unknown name returns false with the canvas
// untouched.
bool PaintWrapped(std::string_view name, MaskCanvas& canvas) {
  if (name == "collar") {
    Collar(canvas);
    return true;
  }
  const Expression* face = FindExpression(name);
  if (!face) return false;
  Face(*face, canvas);
  return true;
}

}  // namespace platform::pattern
