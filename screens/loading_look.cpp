/*
 * Draws the loading screen out of plain rectangles, discs and text, and returns the bar's fill,
 * empty, for the caller to advance. Build works from back to front, base colour, backdrop, hanger,
 * titles, bar, and later objects lie over earlier ones, so the order of the calls is the layering.
 * Most decorations go through Shape, which keeps them from taking touches. The hanger's sway is
 * the one movement set up here; an animation player on the root runs it.
 */
#include "screens/loading_look.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/ui/ui_animation.h"
#include "screens/ui_kit.h"

namespace game::loading_look {
namespace {

using platform::SceneObject;
using namespace ui_kit;

SceneObject* Make(SceneObject* parent, std::string name) { return platform::engine().CreateObject(std::move(name), parent); }

// Scales the colour's own alpha and doesn't replace it: 0.5 applied to a colour at 0.5 gives 0.25.
glm::vec4 Alpha(glm::vec4 color, float alpha) { return glm::vec4(glm::vec3(color), color.a * alpha); }

// A shape of the decoration: a plain, rounded or turned rectangle that takes no touches.
platform::Image* Shape(SceneObject* parent, std::string name, glm::vec2 offset, glm::vec2 size, glm::vec4 color,
                       float radius = 0.0f, float degrees = 0.0f, glm::vec2 anchor = glm::vec2(0.5f)) {
  SceneObject* o = Box(parent, std::move(name), anchor, size, offset);
  // Positive angles turn counter-clockwise: ArmLeft at 22.5 rises towards the hook, and ArmRight
  // mirrors it with -22.5.
  if (degrees != 0.0f) o->transform.localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
  auto* image = o->AddComponent<platform::Image>();
  image->color = color;
  image->cornerRadius = radius;
  image->raycastTarget = false;
  return image;
}

platform::Image* Disc(SceneObject* parent, std::string name, glm::vec2 offset, float diameter, glm::vec4 color,
                      glm::vec2 anchor = glm::vec2(0.5f)) {
  // A corner radius of half the side makes the square a circle.
  return Shape(parent, std::move(name), offset, glm::vec2(diameter), color, diameter * 0.5f, 0.0f, anchor);
}

// A soft light: two discs, the inner one doubling the colour towards the centre.
void Light(SceneObject* parent, const std::string& name, glm::vec2 anchor, float diameter, glm::vec4 color) {
  // Where the discs overlap the colour is blended twice, so an alpha of 0.10 covers about 0.19 at
  // the centre (1 - 0.9 x 0.9).
  Disc(parent, name, {}, diameter, color, anchor);
  Disc(parent, name + "Core", {}, diameter * 0.62f, color, anchor);
}

// A four-pointed twinkle: a cross of thin bars over a small diamond.
void Twinkle(SceneObject* parent, const std::string& name, glm::vec2 offset, float size, glm::vec4 color) {
  // For a size of 50 the bars are 50 by 8 with a radius of 4, so their ends are round, and the
  // diamond is a square of 21 turned by 45 degrees.
  Shape(parent, name + "H", offset, {size, size * 0.16f}, color, size * 0.08f);
  Shape(parent, name + "V", offset, {size * 0.16f, size}, color, size * 0.08f);
  Shape(parent, name, offset, glm::vec2(size * 0.42f), color, size * 0.06f, 45.0f);
}

void Backdrop(SceneObject* root) {
  SceneObject* backdrop = Make(root, "Backdrop");
  // Bands from a warm blush at the bottom to cream at the top: a gradient in steps too
  // small to see at a glance.
  constexpr int kBands = 24;
  const glm::vec4 bottom = glm::mix(kBlush, kPink, 0.28f);
  for (int i = 0; i < kBands; ++i) {
    SceneObject* band = Make(backdrop, "Band" + std::to_string(i));
    auto* layout = band->AddComponent<platform::RectLayout>();
    // Anchors are shares of the backdrop, so the bands fill it at any screen height: band 6 runs
    // from 0.25 to about 0.29.
    layout->anchorMin = {0.0f, static_cast<float>(i) / kBands};
    layout->anchorMax = {1.0f, static_cast<float>(i + 1) / kBands};
    layout->sizeDelta = {0.0f, 2.0f};  // a sliver of overlap: no seams between bands
    auto* image = band->AddComponent<platform::Image>();
    // Divided by kBands - 1, not kBands as the anchors are, so that the last band (23 / 23) is
    // exactly kCream.
    image->color = glm::mix(bottom, kCream, static_cast<float>(i) / (kBands - 1));
    image->raycastTarget = false;
  }
  // Placed by shares of the screen, so the lights keep to their edges when its proportions change.
  Light(backdrop, "LightPink", {0.12f, 0.86f}, 560, Alpha(kPink, 0.09f));
  Light(backdrop, "LightGold", {0.92f, 0.72f}, 700, Alpha(kGold, 0.10f));
  Light(backdrop, "LightSky", {0.06f, 0.30f}, 620, Alpha(kSky, 0.07f));
  Light(backdrop, "LightRose", {0.88f, 0.10f}, 520, Alpha(kHotPink, 0.07f));
}

// A tiered party dress on a hanger, swaying gently from the hook.
void Hanger(SceneObject* root) {
  constexpr glm::vec2 kSize{480.0f, 620.0f};
  constexpr float kPivotY = 0.92f;  // the hook
  SceneObject* hanger = Box(root, "Hanger", {0.5f, 0.64f}, kSize);
  auto* layout = hanger->GetComponent<platform::RectLayout>();
  // Rotation turns about the pivot, so it is moved from the box's centre up to the hook.
  layout->pivot = {0.5f, kPivotY};
  // Makes up for the moved pivot: (0.92 - 0.5) x 620 = 260.4 upwards, which leaves the box centred
  // on its anchor. Change kPivotY or kSize and this follows.
  const glm::vec2 rest(0.0f, (kPivotY - 0.5f) * kSize.y);
  layout->SetAnchoredPosition(rest);

  // The parts are placed from the box's centre, not from the pivot. The halo comes first so that
  // it lies behind them.
  Disc(hanger, "Halo", {0, -20}, 580, Alpha(kWhite, 0.45f));
  Disc(hanger, "HaloCore", {0, -20}, 430, Alpha(kWhite, 0.45f));

  Disc(hanger, "HookKnob", {0, 268}, 30, kPlum);
  Shape(hanger, "Hook", {0, 238}, {14, 60}, kPlum, 7);
  // Turned by 22.5 degrees, an arm of 218 reaches about 101 sideways and 42 up or down from its
  // centre. The inner ends so meet near x 0 under the hook, and the outer ends come down to about
  // y 112, the height of the rail.
  Shape(hanger, "ArmLeft", {-100, 154}, {218, 16}, kPlum, 8, 22.5f);
  Shape(hanger, "ArmRight", {100, 154}, {218, 16}, kPlum, 8, -22.5f);
  Shape(hanger, "Rail", {0, 112}, {416, 18}, kPlum, 9);
  Shape(hanger, "StrapLeft", {-46, 80}, {12, 64}, kHotPink, 6);
  Shape(hanger, "StrapRight", {46, 80}, {12, 64}, kHotPink, 6);

  // An A-line skirt: a front panel and two flared side panels, a frilled hem, then the
  // bodice and the waist over its top.
  const glm::vec4 deep = glm::mix(kPink, kHotPink, 0.55f);
  // The angles lean the side panels' tops inwards and their lower ends outwards, which gives the
  // flare.
  Shape(hanger, "SkirtLeft", {-92, -186}, {130, 244}, kPink, 34, -20.0f);
  Shape(hanger, "SkirtRight", {92, -186}, {130, 244}, kPink, 34, 20.0f);
  Shape(hanger, "Skirt", {0, -180}, {176, 250}, kPink, 30);
  Shape(hanger, "Pleat", {0, -196}, {16, 200}, Alpha(deep, 0.55f), 8);
  Shape(hanger, "PleatLeft", {-70, -200}, {14, 190}, Alpha(deep, 0.45f), 7, -10.0f);
  Shape(hanger, "PleatRight", {70, -200}, {14, 190}, Alpha(deep, 0.45f), 7, 10.0f);
  // Made after the skirt panels so that it covers their lower ends.
  Shape(hanger, "Hem", {0, -300}, {396, 46}, deep, 23);
  Shape(hanger, "HemTrim", {0, -302}, {360, 10}, Alpha(kWhite, 0.85f), 5);
  Shape(hanger, "Bodice", {0, 8}, {150, 140}, kHotPink, 44);
  Shape(hanger, "Waist", {0, -58}, {196, 28}, kGold, 14);
  const glm::vec4 bow = glm::mix(kGold, kHotPink, 0.35f);
  Shape(hanger, "BowLeft", {-22, -58}, {34, 34}, bow, 6, 45.0f);
  Shape(hanger, "BowRight", {22, -58}, {34, 34}, bow, 6, 45.0f);
  Disc(hanger, "BowKnot", {0, -58}, 22, kGold);

  Twinkle(hanger, "Twinkle1", {-205, 215}, 54, kGold);
  Twinkle(hanger, "Twinkle2", {210, 150}, 38, kWhite);
  Twinkle(hanger, "Twinkle3", {195, -205}, 58, kGold);
  Twinkle(hanger, "Twinkle4", {-215, -120}, 34, kWhite);
  Twinkle(hanger, "Twinkle5", {-150, 40}, 24, Alpha(kGold, 0.8f));

  // Two degrees each way over four seconds, for ever.
  platform::UiClip sway{"Sway", 4.0, {{"Hanger", {}}}};
  // Refers into sway, so the keys have to be filled in before the clip is moved into the player
  // below. The track finds its object by the name "Hanger", which must stay the name given to the
  // box above.
  std::vector<platform::UiKey>& keys = sway.tracks[0].keys;
  const float angles[] = {0.0f, 2.0f, 0.0f, -2.0f, 0.0f};
  // One key a second, from 0 to 4. The last angle equals the first, so the loop restarts without a
  // jump.
  for (int i = 0; i < 5; ++i) {
    platform::UiKey key;
    key.time = i * 1.0;
    // A key carries a position as well as an angle; repeating the resting place holds the hook
    // still while the dress turns.
    key.position = rest;
    key.rotation = angles[i];
    keys.push_back(key);
  }
  auto* player = root->AddComponent<platform::UiAnimationPlayer>();
  player->clips.push_back(std::move(sway));
  player->Play(0, "Sway", true);
}

}  // namespace

platform::Image* Build(SceneObject* root) {
  // A root that already has an image is recoloured, so it doesn't get a second one.
  if (auto* base = root->GetComponent<platform::Image>()) {
    base->color = kCream;
  } else {
    root->AddComponent<platform::Image>()->color = kCream;
  }
  Backdrop(root);
  Hanger(root);

  // Made before the title and shifted by 6 right and 8 down, so it shows as a shadow behind it.
  // Both must use the same text, size and box.
  TextAt(root, "TitleShadow", kTitle, 132.0f, Alpha(kPink, 0.55f), {0.5f, 0.36f}, {1040, 200}, {6, -8});
  TextAt(root, "Title", kTitle, 132.0f, kPlum, {0.5f, 0.36f}, {1040, 200});
  TextAt(root, "Tagline", "Dress up. Strut. Win the crowd.", 50.0f, Alpha(kPlum, 0.75f), {0.5f, 0.3f}, {1000, 80});

  SceneObject* glow = Panel(root, "BarGlow", {0.5f, 0.2f}, {900, 160}, kPink, 0.12f);
  glow->GetComponent<platform::Image>()->cornerRadius = 80.0f;
  glow->GetComponent<platform::Image>()->shadow = false;
  Shape(glow, "Inner", {}, {864, 122}, Alpha(kPink, 0.16f), 61.0f);

  SceneObject* bar = Panel(root, "Bar", {0.5f, 0.2f}, {820, 84}, kWhite, 0.92f);
  bar->GetComponent<platform::Image>()->cornerRadius = 42.0f;
  SceneObject* fillObject = Make(bar, "Fill");
  // An inset of 12 on each side leaves 796 by 60 of the 820 by 84 bar, so the radius of 30 below
  // gives the fill fully round ends.
  fillObject->AddComponent<platform::RectLayout>()->Stretch(glm::vec2(12.0f), glm::vec2(-12.0f));
  auto* fill = fillObject->AddComponent<platform::Image>();
  fill->color = kHotPink;
  fill->cornerRadius = 30.0f;
  fill->raycastTarget = false;
  // The amount reveals the fill along its width; it starts at 0, so the bar is empty until the
  // caller raises it.
  fill->fillMethod = platform::FillMethod::Horizontal;
  fill->SetFillAmount(0.0f);

  TextAt(root, "Hint", "Loading...", 44.0f, Alpha(kPlum, 0.7f), {0.5f, 0.155f}, {600, 70});
  return fill;
}

}  // namespace game::loading_look
