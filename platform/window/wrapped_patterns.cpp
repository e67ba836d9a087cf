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

enum class Eyes { Dot, Bright, Happy, Closed, Lashes, Heart, Star, Sparkle, Wide, Shades, Narrow };
enum class Mouth { Small, Soft, Smile, Grin, Laugh, Oh, Kiss, Flat, Smirk, Cat, Wavy };
enum class Brows { None, Raised, Angry, Worried };
// Something on the face that tells two expressions of the same eyes and mouth apart.
enum class Mark { None, Star, Heart, Mole, Stripes, Flower, Shadow };

// The eyes are kept per side so that a wink can mix two kinds. Face looks only at `left` when it
// places the cheeks for Bright eyes and when it swaps brows for the bridge of the Shades, so an
// expression with either kind should have it on both sides.
struct Expression {
  std::string_view name;
  Eyes left;
  Eyes right;  // as seen from the front
  Mouth mouth;
  float blush;
  Brows brows = Brows::None;
  bool freckles = false;
  bool gem = false;
  Mark mark = Mark::None;
};

// Entries are filled by position and stop at the last field they change, so a new field belongs at
// the end of Expression or every longer row shifts. Names are stored without the "face:" prefix.
constexpr Expression kExpressions[] = {
    {"neutral", Eyes::Bright, Eyes::Bright, Mouth::Soft, 0.55f},
    {"smile", Eyes::Dot, Eyes::Dot, Mouth::Smile, 0.45f},
    {"grin", Eyes::Dot, Eyes::Dot, Mouth::Grin, 0.5f, Brows::None, false, false, Mark::Mole},
    {"wink", Eyes::Dot, Eyes::Happy, Mouth::Smile, 0.5f, Brows::None, false, false, Mark::Star},
    {"laugh", Eyes::Happy, Eyes::Happy, Mouth::Laugh, 0.6f},
    {"blush", Eyes::Dot, Eyes::Dot, Mouth::Small, 0.95f, Brows::Worried, false, false, Mark::Heart},
    {"cool", Eyes::Shades, Eyes::Shades, Mouth::Smirk, 0.0f},
    {"cheerful", Eyes::Happy, Eyes::Happy, Mouth::Grin, 0.55f, Brows::Raised, false, false, Mark::Flower},
    {"cheeky", Eyes::Happy, Eyes::Dot, Mouth::Cat, 0.5f, Brows::None, false, false, Mark::Stripes},
    {"calm", Eyes::Closed, Eyes::Closed, Mouth::Small, 0.3f, Brows::None, false, false, Mark::Shadow},
    {"dreamy", Eyes::Lashes, Eyes::Lashes, Mouth::Small, 0.6f, Brows::Raised, false, false, Mark::Heart},
    {"fierce", Eyes::Narrow, Eyes::Narrow, Mouth::Smirk, 0.0f, Brows::Angry, false, false, Mark::Shadow},
    {"focused", Eyes::Narrow, Eyes::Narrow, Mouth::Flat, 0.0f, Brows::Angry, false, false, Mark::Stripes},
    {"heart_eyes", Eyes::Heart, Eyes::Heart, Mouth::Grin, 0.6f},
    {"kiss", Eyes::Closed, Eyes::Happy, Mouth::Kiss, 0.6f, Brows::None, false, false, Mark::Heart},
    {"mystic", Eyes::Lashes, Eyes::Lashes, Mouth::Small, 0.2f, Brows::None, false, true},
    {"proud", Eyes::Happy, Eyes::Happy, Mouth::Smile, 0.3f, Brows::Raised, false, false, Mark::Mole},
    {"shy", Eyes::Dot, Eyes::Dot, Mouth::Wavy, 0.9f, Brows::Worried},
    {"sleepy", Eyes::Closed, Eyes::Closed, Mouth::Oh, 0.2f, Brows::Worried},
    {"sparkle", Eyes::Sparkle, Eyes::Sparkle, Mouth::Grin, 0.5f, Brows::None, false, false, Mark::Star},
    {"star_eyes", Eyes::Star, Eyes::Star, Mouth::Laugh, 0.4f},
    {"sunny", Eyes::Happy, Eyes::Happy, Mouth::Laugh, 0.55f, Brows::None, true},
    {"surprised", Eyes::Wide, Eyes::Wide, Mouth::Oh, 0.2f, Brows::Raised},
};

// "face:wink" loses its prefix and matches "wink"; a bare "wink" or an unknown expression gives
// null. The result points into the constant table, so nobody has to free it.
const Expression* FindExpression(std::string_view name) {
  if (!name.starts_with(kFacePrefix)) return nullptr;
  name.remove_prefix(kFacePrefix.size());
  for (const Expression& e : kExpressions)
    if (e.name == name) return &e;
  return nullptr;
}

const glm::vec2 kCentre(180.0f, 90.0f);
// Measured from the middle of the face to one eye, in feature units: the eyes are 33 units apart,
// and each lands 16.5 * 2.15, about 35.5 degrees, from the middle of the head.
constexpr float kEyeApart = 16.5f;
constexpr float kEyeHeight = -2.0f;
constexpr float kMouthHeight = -13.5f;

// The features are drawn in their own units, kScale to a degree of the head, about the
// middle of the face.
constexpr float kScale = 2.15f;
// A point 10 units from the middle lands 21.5 degrees from it; the middle itself stays put.
// FromCanvas is the exact inverse, and the drawing helpers below need both: one to place the
// bounds, the other to ask a shape about a canvas point.
glm::vec2 ToCanvas(glm::vec2 p) { return kCentre + (p - kCentre) * kScale; }
glm::vec2 FromCanvas(glm::vec2 p) { return kCentre + (p - kCentre) / kScale; }

// Ink is drawn at its own darkness wherever it goes, over a white too.
template <class Distance>
void Paint(MaskCanvas& m, int slot, glm::vec2 c, float reach, const Distance& d, float amount = 1.0f) {
  // `c`, `reach` and the points given to `d` are in feature units. The distance is multiplied back
  // by kScale so that the canvas gets it in its own units and edges keep their softness. `reach`
  // is half the side of the square handed over as bounds, so it has to hold the whole shape plus a
  // little for its edge.
  const glm::vec2 at = ToCanvas(c);
  const glm::vec2 lo = at - glm::vec2(reach * kScale);
  const glm::vec2 hi = at + glm::vec2(reach * kScale);
  auto scaled = [&](glm::vec2 p) { return d(FromCanvas(p)) * kScale; };
  m.Fill(slot, lo, hi, scaled, amount);
  // Other slots leave the light as they find it, so a colour painted over a white stays bright
  // until SetLight resets it.
  if (slot == kInk) m.Light(lo, hi, scaled, [](glm::vec2) { return 1.0f; });
}

// Changes only the light and not the slot, so the shape must be painted separately. A factor under
// 1 darkens, as the 0.72 on the tongue does.
template <class Distance>
void Brighten(MaskCanvas& m, glm::vec2 c, float reach, const Distance& d, float factor) {
  const glm::vec2 at = ToCanvas(c);
  m.Brighten(at - glm::vec2(reach * kScale), at + glm::vec2(reach * kScale),
             [&](glm::vec2 p) { return d(FromCanvas(p)) * kScale; }, factor);
}

// Gives the shape one fixed light whatever was there before. This is what takes a white's
// brightness off the colour painted over it.
template <class Distance>
void SetLight(MaskCanvas& m, glm::vec2 c, float reach, const Distance& d, float value) {
  const glm::vec2 at = ToCanvas(c);
  m.Light(at - glm::vec2(reach * kScale), at + glm::vec2(reach * kScale),
          [&](glm::vec2 p) { return d(FromCanvas(p)) * kScale; }, [value](glm::vec2) { return value; });
}

// A white: the skin uncovered and brightened.
template <class Distance>
void White(MaskCanvas& m, glm::vec2 c, float reach, const Distance& d, float bright = 1.9f) {
  // Whatever already covers the spot, such as the pupil under a shine, has to go back to skin, or
  // its own colour would be brightened instead.
  Paint(m, 0, c, reach, d);
  Brighten(m, c, reach, d, bright);
}

void Shine(MaskCanvas& m, glm::vec2 c, float r) {
  White(m, c, r + 1.0f, [=](glm::vec2 p) { return Circle(p, c, r); }, 2.0f);
}

// Angles run counter-clockwise from the right with y up: 25 and 130 cover 25 to 155 degrees, the
// top of the circle, while 205 and 130 cover 205 to 335, the bottom.
void Arc(MaskCanvas& m, glm::vec2 c, float radius, float fromDeg, float spanDeg, float thickness, int slot = kInk) {
  Paint(m, slot, c, radius + thickness,
        [=](glm::vec2 p) { return pattern::Arc(p, c, radius, fromDeg * kDeg, spanDeg * kDeg, thickness); });
}

// The upper lid's line, thick in the middle, with a flick of lashes at the outer corner.
void Lid(MaskCanvas& m, glm::vec2 e, float side, float radius, float lift, int lashes = 1) {
  // `side` is -1 or 1 and points away from the nose, so the same offsets mirror for the other eye.
  // `lift` moves the centre of the lid's circle up from the eye's.
  Arc(m, e + glm::vec2(0.0f, lift), radius, 25.0f, 130.0f, lashes > 1 ? 1.9f : 1.5f);
  // 0.93 and 0.36 are the cosine and sine of about 21 degrees, so the flick starts on the lid's
  // own circle just past the arc's end at 25 degrees.
  const glm::vec2 corner = e + glm::vec2(side * radius * 0.93f, lift + radius * 0.36f);
  const glm::vec2 tip = corner + glm::vec2(side * 3.2f, 2.2f);
  Paint(m, kInk, corner, 5.0f, [=](glm::vec2 p) { return Segment(p, corner, tip, 1.0f); });
  // More lashes fan out along the lid's outer half, each a little shorter than the last.
  for (int k = 1; k < lashes; ++k) {
    // `lashes` counts the corner flick too, so 1 adds nothing here. With 3, two more stand at 45
    // and 65 degrees, 2.3 and 1.8 units long.
    const float a = (25.0f + 20.0f * static_cast<float>(k)) * kDeg;
    const glm::vec2 dir(side * std::cos(a), std::sin(a));
    const glm::vec2 root = e + glm::vec2(0.0f, lift) + radius * dir;
    const glm::vec2 end = root + (2.8f - 0.5f * static_cast<float>(k)) * glm::normalize(dir + glm::vec2(side * 0.6f, 0.5f));
    Paint(m, kInk, root, 5.0f, [=](glm::vec2 p) { return Segment(p, root, end, 0.8f); });
  }
}

// An open eye: its white, a big iris in the accent lit from below, the pupil, two shines
// and the lid over it.
void OpenEye(MaskCanvas& m, glm::vec2 e, float side, glm::vec2 white, float iris, float pupil, int lashes = 1) {
  // The reach comes from the height alone, so a white much wider than it is tall would not fit its
  // bounds.
  White(m, e, white.y + 1.0f, [=](glm::vec2 p) { return Ellipse(p, e, white); });
  const glm::vec2 c = e + glm::vec2(0.0f, -0.6f);
  // The larger of two distances is the overlap of the two shapes, so an iris as big as the white's
  // width is still cut off at the white's edge. The pupil is held in the same way.
  auto inIris = [=](glm::vec2 p) { return std::max(Ellipse(p, c, {iris * 0.82f, iris}), Ellipse(p, e, white)); };
  Paint(m, kAccent, e, white.y + 1.0f, inIris);
  // Without this the iris would keep the 1.9 brightness of the white beneath it.
  SetLight(m, e, white.y + 1.0f, inIris, 0.8f);
  // Lights only the part of the iris that falls in a flat ellipse centred 0.6 of its radius lower
  // down.
  Brighten(m, e, white.y,
           [=](glm::vec2 p) { return std::max(inIris(p), Ellipse(p, c + glm::vec2(0.0f, -iris * 0.6f), {iris, iris * 0.55f})); }, 1.5f);
  auto inPupil = [=](glm::vec2 p) { return std::max(Ellipse(p, c, {pupil * 0.8f, pupil}), Ellipse(p, e, white)); };
  Paint(m, kInk, e, white.y, inPupil);
  SetLight(m, e, white.y, inPupil, 1.0f);
  // Shines are sized for a white 8 units high and grow with it: at 9.2 the large one has a radius
  // of 1.7 * 9.2 / 8, about 1.96. The large one sits up and outwards, the small one down and
  // inwards. Both come after the pupil, which would cover them.
  Shine(m, e + glm::vec2(side * 1.7f, 2.4f) * (white.y / 8.0f), 1.7f * white.y / 8.0f);
  Shine(m, e + glm::vec2(-side * 1.5f, -2.6f) * (white.y / 8.0f), 0.85f * white.y / 8.0f);
  const float lidRadius = white.x + 0.4f;
  // For the Bright eye (8.4 by 9.2) the circle's centre is 0.2 below the eye's and its radius 8.8,
  // so the lid peaks at 8.6 while the white reaches 9.2. The strip between them is what the cut
  // below removes.
  const glm::vec2 lid = e + glm::vec2(0.0f, -white.y + white.x + 0.6f);
  if (lashes > 1) {
    // A lashed lid closes the eye's top: the white above its line goes back to skin.
    auto above = [=](glm::vec2 p) {
      // Three conditions at once: inside an ellipse slightly larger than the white, outside the
      // lid's circle, and above the eye's middle. Without the last one the cut would also eat the
      // white's lower edge.
      return std::max({Ellipse(p, e, white + glm::vec2(0.6f)), lidRadius - glm::length(p - lid), e.y - p.y});
    };
    Paint(m, 0, e, white.y + 2.0f, above);
    // Uncovering the skin does not undo the white's brightening, so the light is put back to 1 as
    // well.
    SetLight(m, e, white.y + 2.0f, above, 1.0f);
  }
  Lid(m, e, side, lidRadius, lid.y - e.y, lashes);
}

// `e` is the eye's centre in feature units and `side` the direction away from the nose. Later
// strokes cover earlier ones, so kinds built on OpenEye add their extras after it.
void Eye(MaskCanvas& m, Eyes kind, glm::vec2 e, float side) {
  switch (kind) {
    case Eyes::Dot:
      OpenEye(m, e, side, {6.5f, 8.0f}, 6.2f, 3.0f);
      break;
    case Eyes::Bright:
      // The bare face's: larger, with lashes and a bigger shine.
      OpenEye(m, e, side, {8.4f, 9.2f}, 7.6f, 3.5f, 3);
      break;
    case Eyes::Happy:
      // Closed in a smile: an upturned arc with a lash.
      Arc(m, e + glm::vec2(0.0f, -3.0f), 6.0f, 25.0f, 130.0f, 1.6f);
      Paint(m, kInk, e, 9.0f, [=](glm::vec2 p) {
        const glm::vec2 a = e + glm::vec2(side * 5.6f, -1.2f);
        return Segment(p, a, a + glm::vec2(side * 2.6f, 1.4f), 0.9f);
      });
      break;
    case Eyes::Closed:
      Arc(m, e + glm::vec2(0.0f, 3.5f), 6.0f, 205.0f, 130.0f, 1.5f);
      break;
    case Eyes::Lashes:
      Arc(m, e + glm::vec2(0.0f, 3.5f), 6.0f, 205.0f, 130.0f, 1.5f);
      for (int k = 0; k < 4; ++k) {
        // The lashes hang at 212, 229, 246 and 263 degrees, from the outer corner to just short of
        // the lowest point. Negating the cosine turns these left-hand angles outwards for side 1.
        // The factor 6 is the arc's radius, so each root lies on the lid.
        const float a = (212.0f + 17.0f * static_cast<float>(k)) * kDeg;
        const glm::vec2 dir(side * -std::cos(a), std::sin(a));
        const glm::vec2 root = e + glm::vec2(0.0f, 3.5f) + 6.0f * dir;
        Paint(m, kInk, root, 5.0f, [=](glm::vec2 p) { return Segment(p, root, root + 3.0f * dir, 0.7f); });
      }
      break;
    case Eyes::Heart:
      Paint(m, kCheek, e, 11.0f, [=](glm::vec2 p) { return Heart(p, e, 13.0f); });
      Brighten(m, e, 11.0f, [=](glm::vec2 p) { return Heart(p, e, 13.0f); }, 0.62f);
      Shine(m, e + glm::vec2(-side * 2.5f, 2.5f), 1.6f);
      break;
    case Eyes::Star:
      // OpenEye paints a pupil whatever it is given, so 0.1 shrinks it to almost nothing and
      // leaves the iris for the star. The star may cover the usual shines, hence one more after
      // it.
      OpenEye(m, e, side, {6.5f, 8.0f}, 6.2f, 0.1f);
      Paint(m, kInk, e, 9.0f, [=](glm::vec2 p) { return Star(p, e + glm::vec2(0.0f, -0.5f), 4.6f, 2.0f, 5); });
      Shine(m, e + glm::vec2(side * 1.0f, 0.8f), 0.9f);
      break;
    case Eyes::Sparkle:
      OpenEye(m, e, side, {7.0f, 8.6f}, 6.8f, 2.6f);
      Shine(m, e + glm::vec2(-side * 2.0f, 1.2f), 1.1f);
      // The glint stands outside the eye, up and outwards. Its far tip is 9 + 2.8 = 11.8 units
      // away sideways, which is why the reach is 12.
      Paint(m, 0, e, 12.0f, [=](glm::vec2 p) { return Star(p, e + glm::vec2(side * 9.0f, 7.5f), 2.8f, 0.8f, 4); });
      Brighten(m, e, 12.0f, [=](glm::vec2 p) { return Star(p, e + glm::vec2(side * 9.0f, 7.5f), 2.8f, 0.8f, 4); }, 2.0f);
      break;
    case Eyes::Wide:
      OpenEye(m, e, side, {7.2f, 9.0f}, 4.2f, 2.0f);
      break;
    case Eyes::Shades: {
      const glm::vec2 c = e + glm::vec2(side * 1.5f, 0.0f);
      Paint(m, kInk, c, 13.0f, [=](glm::vec2 p) { return Box(p, c, {10.5f, 7.0f}, 4.0f); });
      // These offsets are not multiplied by `side`, so the streak leans the same way on both
      // lenses, as one reflection would.
      const glm::vec2 a = c + glm::vec2(-5.5f, -2.5f);
      const glm::vec2 b = c + glm::vec2(-1.5f, 3.8f);
      Paint(m, kAccent, c, 13.0f, [=](glm::vec2 p) { return Segment(p, a, b, 1.0f); }, 0.8f);
      break;
    }
    case Eyes::Narrow: {
      // Half lidded: the open eye with the skin of the lid over its top half.
      OpenEye(m, e, side, {6.5f, 7.0f}, 5.6f, 2.8f);
      auto lid = [=](glm::vec2 p) { return std::max(Ellipse(p, e, {8.0f, 9.0f}), (e.y + 0.8f) - p.y); };
      Paint(m, 0, e, 10.0f, lid);
      Paint(m, kInk, e, 10.0f, [=](glm::vec2 p) { return Segment(p, e + glm::vec2(-7.0f, 0.8f), e + glm::vec2(7.0f, 0.8f), 1.3f); });
      break;
    }
  }
}

void MouthOf(MaskCanvas& m, Mouth kind, glm::vec2 c) {
  switch (kind) {
    case Mouth::Small: {
      // Small closed lips in the cheeks' colour, deepened.
      auto lips = [=](glm::vec2 p) { return Ellipse(p, c, {3.6f, 1.9f}); };
      Paint(m, kCheek, c, 5.0f, lips);
      Brighten(m, c, 5.0f, lips, 0.7f);
      Paint(m, kInk, c, 5.0f, [=](glm::vec2 p) { return Segment(p, c - glm::vec2(2.8f, 0.0f), c + glm::vec2(2.8f, 0.0f), 0.45f); });
      break;
    }
    case Mouth::Soft: {
      // A small closed smile: a short upturned line over a hint of the lower lip.
      auto lip = [=](glm::vec2 p) { return Ellipse(p, c + glm::vec2(0.0f, -1.4f), {2.8f, 1.3f}); };
      Paint(m, kCheek, c, 5.0f, lip, 0.8f);
      Brighten(m, c, 5.0f, lip, 0.85f);
      // The circle's centre is 4.2 above the mouth and its radius 5, so the line dips 0.8 below
      // `c` at its lowest.
      Arc(m, c + glm::vec2(0.0f, 4.2f), 5.0f, 236.0f, 68.0f, 0.95f);
      break;
    }
    case Mouth::Smile:
      // Spans 222 to 318 degrees, evenly about the circle's lowest point, so both corners end at
      // the same height.
      Arc(m, c + glm::vec2(0.0f, 6.0f), 8.0f, 222.0f, 96.0f, 1.4f);
      break;
    case Mouth::Grin:
    case Mouth::Laugh: {
      // Open: a D-shaped mouth, the upper teeth white, the tongue below.
      const float r = kind == Mouth::Grin ? 7.0f : 9.0f;
      const glm::vec2 top = c + glm::vec2(0.0f, 3.5f);
      // The half of the circle below `top`, which gives the mouth its flat upper edge.
      auto mouth = [=](glm::vec2 p) { return std::max(Circle(p, top, r), p.y - top.y); };
      Paint(m, kInk, top, r + 2.0f, mouth);
      White(m, top, r + 2.0f, [=](glm::vec2 p) { return std::max(mouth(p) + 0.9f, p.y - (top.y - 0.28f * r)); }, 2.0f);
      // Adding 0.9 to the mouth's distance shrinks it by that much, which leaves a rim of ink
      // around the tongue. For the grin (r = 7) the tongue's circle is centred 7.35 below the flat
      // edge with a radius of 4.34, so it starts about 3 below that edge.
      auto tongue = [=](glm::vec2 p) { return std::max(mouth(p) + 0.9f, Circle(p, top + glm::vec2(0.0f, -r * 1.05f), r * 0.62f)); };
      Paint(m, kCheek, top, r + 2.0f, tongue);
      Brighten(m, top, r + 2.0f, tongue, 0.72f);
      break;
    }
    case Mouth::Oh:
      Paint(m, kInk, c, 6.0f, [=](glm::vec2 p) { return Ellipse(p, c, {3.2f, 4.2f}); });
      Paint(m, kCheek, c, 6.0f, [=](glm::vec2 p) { return Ellipse(p, c + glm::vec2(0.0f, -1.2f), {1.9f, 2.0f}); });
      break;
    case Mouth::Kiss: {
      auto lips = [=](glm::vec2 p) { return Heart(p, c + glm::vec2(0.6f, 0.0f), 7.0f); };
      Paint(m, kCheek, c, 8.0f, lips);
      Brighten(m, c, 8.0f, lips, 0.55f);
      break;
    }
    case Mouth::Flat:
      Paint(m, kInk, c, 8.0f, [=](glm::vec2 p) { return Segment(p, c - glm::vec2(4.5f, 0.0f), c + glm::vec2(4.5f, 0.0f), 1.2f); });
      break;
    case Mouth::Smirk:
      Arc(m, c + glm::vec2(2.5f, 6.5f), 7.5f, 250.0f, 72.0f, 1.3f);
      break;
    case Mouth::Cat:
      // Each arc's centre is one radius from the middle, so the two curves come together under the
      // nose.
      Arc(m, c + glm::vec2(-3.2f, 2.2f), 3.2f, 190.0f, 160.0f, 1.1f);
      Arc(m, c + glm::vec2(3.2f, 2.2f), 3.2f, 190.0f, 160.0f, 1.1f);
      break;
    case Mouth::Wavy:
      for (int k = -1; k <= 1; ++k) {
        // Only the middle piece is `up`: in C++ -1 % 2 is -1, so the test against 0 treats both
        // outer pieces alike.
        const bool up = k % 2 == 0;
        Arc(m, c + glm::vec2(3.2f * static_cast<float>(k), up ? 1.6f : -1.6f), 1.7f, up ? 200.0f : 20.0f, 140.0f, 0.9f);
      }
      break;
  }
}

void BrowsOf(MaskCanvas& m, Brows kind, glm::vec2 e, float side) {
  // 13 above the eye, which is itself 2 below the face's middle, puts the brows 11 above that
  // middle.
  const glm::vec2 b = e + glm::vec2(side * 0.5f, 13.0f);
  switch (kind) {
    case Brows::None:
      // A soft brow, thin towards the outside.
      Arc(m, b + glm::vec2(0.0f, -5.0f), 7.0f, 55.0f, 70.0f, 1.1f);
      break;
    case Brows::Raised:
      Arc(m, b + glm::vec2(0.0f, -3.5f), 7.0f, 45.0f, 90.0f, 1.0f);
      break;
    case Brows::Angry:
    case Brows::Worried: {
      // The inner end (towards the nose) lower when angry, higher when worried.
      const float inner = kind == Brows::Angry ? -3.0f : 2.5f;
      const glm::vec2 in = b + glm::vec2(-side * 6.0f, inner);
      const glm::vec2 out = b + glm::vec2(side * 6.0f, 0.0f);
      Paint(m, kInk, b, 10.0f, [=](glm::vec2 p) { return Segment(p, in, out, 1.1f); });
      break;
    }
  }
}

// `low`: under big eyes, which would cover cheeks at the usual height.
void Blush(MaskCanvas& m, float amount, bool low) {
  // Unlike the other features the cheeks go to the canvas directly, not through Paint, so the
  // centre and radii are converted to degrees here by hand.
  if (amount <= 0.0f) return;
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 c = ToCanvas(kCentre + (low ? glm::vec2(side * 22.5f, -16.0f) : glm::vec2(side * 23.5f, -9.5f)));
    const glm::vec2 radii = glm::vec2(5.5f, 3.2f) * kScale;
    const float px = m.pixel();
    m.Fill(kCheek, c - radii * 1.6f, c + radii * 1.6f, [=](glm::vec2 p) {
      // A soft edge: full at half the radii, gone a little outside them.
      const float k = glm::length((p - c) / radii);
      // Dresses a wide fade up as a distance for a fill that softens its edge over one pixel. The
      // cover comes out as (1.2 - k) / 0.7: 1 at k = 0.5, a half at 0.85 and 0 at 1.2, well inside
      // the box of 1.6 radii.
      return px * (0.5f - (1.2f - k) / 0.7f);
    }, amount);
  }
}

void Face(const Expression& face, MaskCanvas& m) {
  // The order is the layering: cheeks and marks lie under the eyes and brows, and the mouth goes
  // on last. The blush has a floor, so expressions listed with 0, such as "fierce", still get
  // 0.35.
  Blush(m, std::max(face.blush, 0.35f), face.left == Eyes::Bright);
  if (face.freckles)
    for (float side : {-1.0f, 1.0f})
      for (int k = 0; k < 3; ++k) {
        // Three freckles on each cheek, 19, 21.6 and 24.2 units from the middle, the second one
        // raised by 1.5.
        const glm::vec2 c = kCentre + glm::vec2(side * (19.0f + 2.6f * static_cast<float>(k)), -7.5f + (k == 1 ? 1.5f : 0.0f));
        Paint(m, kInk, c, 1.8f, [=](glm::vec2 p) { return Circle(p, c, 0.85f); }, 0.5f);
      }
  switch (face.mark) {
    case Mark::None:
      break;
    case Mark::Star: {
      const glm::vec2 c = kCentre + glm::vec2(-22.5f, -7.5f);
      Paint(m, kAccent, c, 6.0f, [=](glm::vec2 p) { return Star(p, c, 4.5f, 2.0f, 5, 0.2f); });
      break;
    }
    case Mark::Heart: {
      const glm::vec2 c = kCentre + glm::vec2(22.5f, -7.5f);
      auto heart = [=](glm::vec2 p) { return Heart(p, c, 6.5f); };
      Paint(m, kCheek, c, 6.0f, heart);
      Brighten(m, c, 6.0f, heart, 0.6f);
      break;
    }
    case Mark::Mole: {
      const glm::vec2 c = kCentre + glm::vec2(6.5f, -11.5f);
      Paint(m, kInk, c, 2.0f, [=](glm::vec2 p) { return Circle(p, c, 1.0f); });
      break;
    }
    case Mark::Stripes:
      for (float side : {-1.0f, 1.0f})
        for (int k = 0; k < 2; ++k) {
          const glm::vec2 a = kCentre + glm::vec2(side * 18.0f, -8.0f - 2.6f * static_cast<float>(k));
          const glm::vec2 b = a + glm::vec2(side * 6.0f, 0.6f);
          Paint(m, kAccent, a, 10.0f, [=](glm::vec2 p) { return Segment(p, a, b, 1.0f); });
        }
      break;
    case Mark::Flower: {
      const glm::vec2 c = kCentre + glm::vec2(24.5f, 4.0f);
      for (int k = 0; k < 5; ++k) {
        // Five petals 72 degrees apart, the first pointing straight up. The accent dot comes after
        // them because they reach in to 0.7 of the centre, inside its radius of 1.2.
        const float a = kPi * 0.5f + 2.0f * kPi * static_cast<float>(k) / 5.0f;
        const glm::vec2 petal = c + 2.4f * glm::vec2(std::cos(a), std::sin(a));
        Paint(m, kCheek, petal, 3.0f, [=](glm::vec2 p) { return Circle(p, petal, 1.7f); });
      }
      Paint(m, kAccent, c, 2.0f, [=](glm::vec2 p) { return Circle(p, c, 1.2f); });
      break;
    }
    case Mark::Shadow:
      for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 c = kCentre + glm::vec2(side * (kEyeApart + 0.5f), kEyeHeight + 8.5f);
        // An ellipse over the eye with its bottom cut off flat 2.5 below its centre. It is painted
        // before the eyes, so the eye and its lid line stay on top of the colour.
        auto lid = [=](glm::vec2 p) { return std::max(Ellipse(p, c, {8.0f, 4.0f}), c.y - 2.5f - p.y); };
        Paint(m, kAccent, c, 9.0f, lid, 0.55f);
      }
      break;
  }
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 e = kCentre + glm::vec2(side * kEyeApart, kEyeHeight);
    Eye(m, side < 0.0f ? face.left : face.right, e, side);
    // Brows are left out with Shades; the bridge between the lenses is drawn instead, once, after
    // both eyes.
    if (face.left != Eyes::Shades) BrowsOf(m, face.brows, e, side);
  }
  if (face.left == Eyes::Shades) {
    const glm::vec2 a = kCentre + glm::vec2(-kEyeApart + 10.0f, kEyeHeight + 2.5f);
    const glm::vec2 b = kCentre + glm::vec2(kEyeApart - 10.0f, kEyeHeight + 2.5f);
    Paint(m, kInk, kCentre, 20.0f, [=](glm::vec2 p) { return Segment(p, a, b, 1.1f); });
  }
  if (face.gem) {
    const glm::vec2 g = kCentre + glm::vec2(0.0f, 10.5f);
    // A square turned by 45 degrees, so the gem stands on its point.
    Paint(m, kAccent, g, 5.0f, [=](glm::vec2 p) { return Box(p, g, {2.4f, 2.4f}, 0.4f, kPi / 4.0f); });
    Shine(m, g + glm::vec2(0.6f, 0.8f), 0.6f);
  }
  // A hint of a nose: a little shade.
  const glm::vec2 nose = kCentre + glm::vec2(0.0f, -8.0f);
  // Only the light is lowered, so the nose takes on whatever skin colour the face has.
  Brighten(m, nose, 3.0f, [=](glm::vec2 p) { return Ellipse(p, nose, {1.4f, 1.0f}); }, 0.82f);
  MouthOf(m, face.mouth, kCentre + glm::vec2(0.0f, kMouthHeight));
}

// A shirt's front: a pointed collar in the second colour and a row of buttons.
void Collar(MaskCanvas& m) {
  // The collar's canvas runs from 0 to 1 both ways (WrappedExtent), so its shapes go straight to
  // the canvas. Paint would scale them about the middle of a face.
  m.ShadeAll([](glm::vec2 p) { return 0.97f + 0.05f * TileFbm(p, 16, 2, 301); });
  for (float side : {-1.0f, 1.0f}) {
    // The second corner, at y = 1.02, lies past the top edge, so the flap runs off the texture
    // with no gap above it.
    const std::vector<glm::vec2> flap = {{0.5f, 0.8f}, {0.5f + side * 0.26f, 1.02f}, {0.5f + side * 0.3f, 0.86f}, {0.5f + side * 0.08f, 0.7f}};
    // The flap's outline moved down by 0.03, with its outer corners 0.01 further out, so that a
    // thin edge shows beneath it.
    const std::vector<glm::vec2> shadow = {{0.5f, 0.77f}, {0.5f + side * 0.27f, 0.99f}, {0.5f + side * 0.31f, 0.83f}, {0.5f + side * 0.09f, 0.67f}};
    m.Brighten({0.1f, 0.6f}, {0.9f, 1.0f}, [&](glm::vec2 p) { return Polygon(p, shadow); }, 0.8f);
    m.Fill(1, {0.1f, 0.6f}, {0.9f, 1.0f}, [&](glm::vec2 p) { return Polygon(p, flap); });
  }
  for (int k = 0; k < 4; ++k) {
    // The buttons stand at y = 0.6, 0.46, 0.32 and 0.18, all below the collar's opening.
    const glm::vec2 c(0.5f, 0.6f - 0.14f * static_cast<float>(k));
    m.Fill(3, c - glm::vec2(0.03f), c + glm::vec2(0.03f), [=](glm::vec2 p) { return Circle(p, c, 0.018f); });
  }
  // The front's seam shares the buttons' slot but is filled at 0.4, so it stays fainter than they
  // are.
  m.Fill(3, {0.48f, 0.0f}, {0.52f, 0.72f}, [](glm::vec2 p) { return Segment(p, {0.5f, 0.0f}, {0.5f, 0.7f}, 0.003f); }, 0.4f);
}

}  // namespace

bool IsWrapped(std::string_view name) { return name == "collar" || FindExpression(name) != nullptr; }

// True for faces alone: a collar is wrapped but is no decal.
bool IsDecal(std::string_view name) { return FindExpression(name) != nullptr; }

// A face's 512 by 256 pixels cover 360 by 180 degrees, so a pixel is about 0.7 degrees both ways
// and round shapes stay round. Any name but "collar" gets the face's size, even an unknown one, so
// ask IsWrapped first; the same goes for WrappedExtent.
glm::ivec2 WrappedSize(std::string_view name) { return name == "collar" ? glm::ivec2(128, 128) : glm::ivec2(512, 256); }

glm::vec2 WrappedExtent(std::string_view name) { return name == "collar" ? glm::vec2(1.0f) : glm::vec2(360.0f, 180.0f); }

// The canvas has to use the coordinates WrappedExtent gives for this name, since the shapes are
// placed in them. A name that is not wrapped returns false with nothing painted.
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
