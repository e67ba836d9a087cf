// The authored map: a shop of 40 x 32 with a forecourt where the show gathers before the door
// rises, the stage with its runway, and the ceremony's podium.
//
// Seen from above (z grows up the page; the door in the middle of the front wall):
//
//        +- cabin ----------- dresses (16) along the back wall ------ hair  skin --+
//        |                                                                        |
//        |  glasses     [ shirts 6 | 5 ]          |          [ skirts 6 | 6 ]     |
//        |  (8, on      [ shoes  4 | 4 ]        main        [ bags   5 | 4 ]  wings
//        |  the left    [ hats   8 | 8 ]        aisle       [ hair   6 | 5 ]  (5, on
//        |  wall)       [ faces  5 | 5 ]          |          [ neck   5 | 5 ]  the right)
//        |                                                                        |
//        |                 mannequin              |   mannequin                   |
//        |  counter                               |                               |
//        +---------------------------------+ door +-----------------------------+
//                            forecourt: initPos in the middle, facing the door
//
// Each gondola holds one kind (its two faces back to back, the free first shelf of each list
// nearest the main aisle), so a player finds "the hats" by its sign and its trim colour. A
// player at 5 units a second crosses the shop from the door to the dresses in about 6 s and
// from corner to corner in about 10 s.
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "app/content_map.h"
#include "app/content_tables.h"
#include "catalog/content_rules.h"
#include "platform/engine/material.h"
#include "platform/engine/scene.h"

namespace content_tool {
namespace {

using game::LayoutFloor;
using game::LayoutPiece;
using game::LayoutWall;

// ---------------------------------------------------------------- the shop
constexpr float kShopHalfWidth = 20.0f;  // the sales floor: x in [-20, 20]
constexpr float kShopDepth = 32.0f;      // z in [0, 32]; the front wall with the door at z = 0
constexpr float kWallHeight = 3.5f;
constexpr float kWallThickness = 0.3f;
// How far outside a wall its collider reaches, so the camera's short ray still finds the
// wall when the camera has swung out behind it, as far as the camera rides behind the player.
constexpr float kWallHideDepth = 5.3f;
constexpr float kDoorWidth = 4.0f;
constexpr float kFloorThickness = 0.1f;
constexpr float kForecourtHalfWidth = 12.0f;  // in front of the door, where the show gathers
constexpr float kForecourtDepth = 15.0f;
constexpr glm::vec3 kInitPos{0.0f, 0.0f, -7.5f};  // the rivals wander 6 either way of it

// ---------------------------------------------------------------- shelves
constexpr float kShelfPitch = 1.7f;  // centre to centre along a run
constexpr float kShelfWidth = 1.3f;
constexpr float kShelfHeight = 1.4f;
constexpr float kShelfDepth = 0.5f;
constexpr float kCircleRadius = 0.45f;
constexpr float kCircleFromFace = 0.75f;  // the circle's centre in front of the body's face
constexpr float kMainAisleHalfWidth = 2.0f;  // from the door to the dresses
constexpr float kFirstRowZ = 27.0f;          // the gondolas' centre lines, back to front
constexpr float kRowPitch = 5.0f;            // leaves 4 between facing shelves
constexpr float kSideRunZ = 19.5f;           // the middle of the runs on the side walls
constexpr int kRows = 4;                     // of gondolas, either side of the main aisle
constexpr float kSignHeight = 2.3f;          // over the front row
constexpr float kSignRisePerRow = 0.2f;

// ---------------------------------------------------------------- the stage and the ceremony
constexpr glm::vec3 kStagePosition{0.0f, 0.0f, -36.0f};
constexpr glm::vec3 kCeremonyPosition{36.0f, 0.0f, 0.0f};
// The stage, in its frame (the audience towards +z): a runway from a curtain at the back to
// an apron in front, where the contestants pose with the camera just in front of them, and
// a band of stage across the runway where they wait their turn either side of it, just out
// of the voting view. Each comes in from the side, poses, walks back up the runway (seen
// all the way) and off through the curtain's gate: a walk long enough for the vote (the
// voting panel stays up 7.5 s from the start of a walk, and the next walk starts when this
// one ends). Everything stays clear of the decors' furniture: the classroom's desks (|x|
// from 7.8, in rows around z -9.5, -6.5 and -3.5) and its teacher's desk (x from 4.2, z
// below -11.3), the beach's parasol (x 6, z -4.3).
constexpr float kStageTop = 0.45f;  // a step no one climbs: the stage is walked only on top
constexpr float kRunwayHalfWidth = 1.3f;
constexpr float kBandFront = -5.5f, kBandBack = -7.2f, kBandHalfWidth = 7.5f;  // where they wait
constexpr float kApronTip = -0.5f;
constexpr float kCurtainZ = -12.0f, kCurtainHalfWidth = 4.0f, kCurtainHeight = 2.6f, kGateHalfWidth = 0.65f;
constexpr float kBackstageBack = -14.2f;
constexpr glm::vec3 kPerformSpot{0.0f, kStageTop, -5.0f};
// Where GameConfig puts the two decors in the stage (scaled by 20: 24 x 16 of floor).
constexpr glm::vec3 kClassroomPlace{0.0f, -0.29f, -6.47f};
constexpr glm::vec3 kBeachPlace{0.0f, -0.41f, -6.33f};
constexpr glm::vec3 kBackdropRoom{24.0f, 10.0f, 16.0f};

// ---------------------------------------------------------------- the camera
constexpr float kMainCamHeight = 3.5f;  // behind and above the player, over the shelves' tops
constexpr float kMainCamBack = 5.0f;
constexpr float kHeadHeight = 1.6f;     // the player's head in the middle of the window
// From the performing spot to the camera voting on it, and from the podium to the camera
// at the end of the ceremony; the height in the middle of the three who stand on it.
constexpr float kVoteDistance = 4.4f;
constexpr float kPodiumDistance = 7.8f;
constexpr float kPodiumMiddle = 1.45f;
constexpr float kPlaceNumberSize = 0.28f;  // fits on the lowest block's face

struct GroupLook {
  const char* list;
  const char* trim;
};

LayoutPiece Piece(std::string name, std::string mesh, glm::vec3 center, glm::vec3 size, std::string material,
                  bool obstacle = false, float yaw = 0) {
  LayoutPiece p;
  p.name = std::move(name);
  p.mesh = std::move(mesh);
  p.center = center;
  p.size = size;
  p.yaw = yaw;
  p.material = std::move(material);
  p.obstacle = obstacle;
  return p;
}

// A floor whose top face is at `top`.
LayoutFloor Floor(std::string name, glm::vec2 lo, glm::vec2 hi, float top, std::string material,
                  float thickness = kFloorThickness) {
  LayoutFloor f;
  f.name = std::move(name);
  f.center = {0.5f * (lo.x + hi.x), top - 0.5f * thickness, 0.5f * (lo.y + hi.y)};
  f.size = {hi.x - lo.x, thickness, hi.y - lo.y};
  f.material = std::move(material);
  return f;
}

// A wall along x (`alongX`) or z from `from` to `to` on the floor; `outward` is the side away
// from the shop (+1 or -1 along the wall's thickness), where its collider reaches.
LayoutWall Wall(std::string name, bool alongX, float from, float to, float at, float outward) {
  LayoutWall w;
  w.name = std::move(name);
  w.material = "ThemedWall";
  const float length = to - from;
  const float middle = 0.5f * (from + to);
  const float offset = outward * 0.5f * kWallThickness;
  w.center = alongX ? glm::vec3(middle, 0.5f * kWallHeight, at + offset) : glm::vec3(at + offset, 0.5f * kWallHeight, middle);
  w.size = alongX ? glm::vec3(length, kWallHeight, kWallThickness) : glm::vec3(kWallThickness, kWallHeight, length);
  const float deep = kWallThickness + kWallHideDepth;
  const float shift = outward * 0.5f * kWallHideDepth;
  w.collider.center = alongX ? glm::vec3(0.0f, 0.0f, shift) : glm::vec3(shift, 0.0f, 0.0f);
  w.collider.size = alongX ? glm::vec3(length, kWallHeight, deep) : glm::vec3(deep, kWallHeight, length);
  return w;
}

game::LayoutSign Sign(std::string name, std::string text, glm::vec3 position, float yaw, float size = 0.45f,
                      const char* color = "#3D2C5E") {
  game::LayoutSign s;
  s.name = std::move(name);
  s.text = std::move(text);
  s.position = position;
  s.yaw = yaw;
  s.size = size;
  platform::ParseHtmlColor(color, s.color);
  return s;
}

std::shared_ptr<platform::Material> Mat(const char* color, const char* pattern = nullptr,
                                        std::vector<const char*> colors = {}) {
  auto m = std::make_shared<platform::Material>();
  glm::vec4 c(1.0f);
  platform::ParseHtmlColor(color, c);
  m->setColor(c);
  if (pattern) {
    auto t = std::make_shared<platform::Texture>();
    t->pattern = pattern;
    if (colors.empty()) colors = {color};
    for (const char* each : colors) {
      glm::vec4 v(1.0f);
      platform::ParseHtmlColor(each, v);
      t->colors.push_back(v);
    }
    m->setMainTexture(t);
  }
  return m;
}

void Materials(game::MapLayout& map) {
  auto& m = map.materials;
  // The shop's own look; the "Themed" ones take a show's tint.
  m["ThemedFloor"] = Mat("#F3E9E2", "tiles", {"#F3E9E2", "#E8DAD0"});
  m["ThemedWall"] = Mat("#F8D7E3");
  m["ThemedShelf"] = Mat("#FDF6F0");
  m["ShelfPlinth"] = Mat("#8D7B8F");
  m["ShelfLedge"] = Mat("#C9CED6");
  m["Paving"] = Mat("#CFC8C2", "tiles", {"#CFC8C2", "#BDB5AE"});
  m["Carpet"] = Mat("#C2185B");
  m["Door"] = Mat("#8E6CCB", "stripes", {"#8E6CCB", "#7A57B8"});
  m["Fascia"] = Mat("#3D2C5E");
  m["Planter"] = Mat("#B5651D");
  m["Leaves"] = Mat("#4CAF50");
  m["Lamp"] = Mat("#FFF59D");
  m["Metal"] = Mat("#9AA0A6");
  m["Counter"] = Mat("#5D4037", "planks", {"#5D4037", "#4E342E"});
  m["CabinWood"] = Mat("#C8A27A", "planks", {"#C8A27A", "#B58E66"});
  m["Curtain"] = Mat("#7E57C2", "stripes", {"#7E57C2", "#6A44AE"});
  m["Mirror"] = Mat("#DDEFF7");
  m["Mannequin"] = Mat("#F5F5F5");
  m["SalonChair"] = Mat("#E91E63");
  m["Capsule"] = Mat("#80DEEA");
  m["CapsuleGlow"] = Mat("#E0F7FA");
  // The buy circles: the base disc, white or pink, and the ring that empties ("_Arc2").
  auto ring = Mat("#4FFF00");
  ring->shader = "RadialFill";
  ring->SetFloat("_Arc2", 360.0f);
  m["CircleRing"] = ring;
  m["CircleWhite"] = Mat("#FFFFFF");
  m["CirclePink"] = Mat("#FF9BE6");
  m["SalonStep"] = Mat("#E1F5FE");
  // One trim colour per kind, the same on its sign.
  m["TrimPlain"] = Mat("#B39DDB");
  m["TrimSkirt"] = Mat("#FF8A65");
  m["TrimShoe"] = Mat("#A1887F");
  m["TrimShirt"] = Mat("#4FC3F7");
  m["TrimHat"] = Mat("#FFD54F");
  m["TrimHair"] = Mat("#BA68C8");
  m["TrimFace"] = Mat("#FFB74D");
  m["TrimDress"] = Mat("#F06292");
  m["TrimBag"] = Mat("#81C784");
  m["TrimWing"] = Mat("#90CAF9");
  m["TrimGlass"] = Mat("#4DB6AC");
  m["TrimNeck"] = Mat("#E57373");
  // The stage.
  m["StageBase"] = Mat("#1A1423");
  m["AudienceFloor"] = Mat("#2B2140", "tiles", {"#2B2140", "#241B36"});
  m["Runway"] = Mat("#D81B74", "stripes", {"#D81B74", "#C2185B"});
  m["StageFloor"] = Mat("#2E2140", "planks", {"#2E2140", "#271B37"});
  m["RunwayLight"] = Mat("#FFD54F");
  m["StageCurtain"] = Mat("#7B1F6A", "stripes", {"#7B1F6A", "#64185A"});
  m["Seat"] = Mat("#B71C1C");
  m["Audience"] = Mat("#6D6875");
  m["AudienceHead"] = Mat("#E5C9A8");
  m["Truss"] = Mat("#424242");
  // The ceremony.
  m["CeremonyFloor"] = Mat("#311B4F", "tiles", {"#311B4F", "#2A1644"});
  m["PodiumGold"] = Mat("#FFD700");
  m["PodiumSilver"] = Mat("#C0C0C0");
  m["PodiumBronze"] = Mat("#CD7F32");
  m["PodiumStep"] = Mat("#7E57C2");
  m["CeremonyBack"] = Mat("#4A148C", "stars", {"#4A148C", "#FFD700"});
  m["CeremonyLight"] = Mat("#FFF8E1");
  m["CurtainRed"] = Mat("#B0003A", "stripes", {"#B0003A", "#8E0030"});
  for (auto& [name, material] : m) material->name = name;
}

void ShelfModel(game::MapLayout& map) {
  game::LayoutShelfModel& s = map.shelf;
  const float face = 0.5f * kShelfDepth;
  s.body = Piece("Body", "box", {0.0f, 0.5f * kShelfHeight, 0.0f}, {kShelfWidth, kShelfHeight, kShelfDepth},
                 "ThemedShelf", true);
  s.trim = Piece("Trim", "box", {0.0f, kShelfHeight - 0.05f, face - 0.04f}, {kShelfWidth + 0.02f, 0.1f, 0.1f},
                 "TrimPlain");
  s.pieces = {Piece("Plinth", "box", {0.0f, 0.05f, 0.0f}, {kShelfWidth, 0.1f, kShelfDepth + 0.04f}, "ShelfPlinth"),
              Piece("Ledge", "box", {0.0f, 0.8f, face + 0.1f}, {kShelfWidth - 0.2f, 0.04f, 0.2f}, "ShelfLedge")};
  // High enough that a display clears the ledge under it, and may stand over the top.
  s.itemHold = {0.0f, 1.14f, face + 0.12f};
  s.circle.center = {0.0f, 0.01f, face + kCircleFromFace};
  s.circle.radius = kCircleRadius;
  // From just inside the body (so back-to-back shelves keep apart) to beyond the circle.
  const float near = -face + 0.1f;
  const float far = s.circle.center.z + kCircleRadius + 0.1f;
  s.trigger.center = {0.0f, 0.8f, 0.5f * (near + far)};
  s.trigger.size = {1.0f, 1.6f, far - near};
  s.ring = "CircleRing";
  s.whiteCircle = "CircleWhite";
  s.pinkCircle = "CirclePink";
  platform::ParseHtmlColor("#FFC83D", s.goldIcon.color);
  s.goldIcon.position = {0.16f, 0.01f, 0.0f};
  s.goldIcon.size = 0.2f;
  // An ad to watch: a play mark on a purple screen.
  platform::ParseHtmlColor("#7C4DFF", s.adIcon.color);
  s.adIcon.position = {0.0f, 0.01f, 0.0f};
  s.adIcon.size = 0.36f;
  s.adIcon.picture = "icon:ad_play";
  platform::ParseHtmlColor("#2B2B2B", s.price.color);
  s.price.position = {-0.08f, 0.01f, 0.0f};
  s.price.size = 0.2f;
}

// Shelves of one run: from `first` on, a pitch apart along `step`, all facing `yaw`.
void Run(game::ShopLayout& shop, const GroupLook& look, int count, glm::vec2 first, glm::vec2 step, float yaw,
         int from = 0) {
  const auto group = game::ShelfGroupOf(look.list);
  for (int i = from; i < from + count; ++i) {
    game::LayoutShelf shelf;
    shelf.group = *group;
    shelf.position = {first.x + step.x * static_cast<float>(i), 0.0f, first.y + step.y * static_cast<float>(i)};
    shelf.yaw = yaw;
    shelf.trim = look.trim;
    shop.shelves.push_back(shelf);
  }
}

// A gondola on one side of the main aisle (`side` -1 left, +1 right), in row `row`: two
// faces back to back, each filled from the main aisle outwards with its lists in order.
void Gondola(game::ShopLayout& shop, int row, float side, const std::vector<std::pair<GroupLook, int>>& north,
             const std::vector<std::pair<GroupLook, int>>& south, const char* label) {
  const float z = kFirstRowZ - kRowPitch * static_cast<float>(row);
  const float x0 = side * (kMainAisleHalfWidth + 0.5f * kShelfPitch);
  const glm::vec2 step{side * kShelfPitch, 0.0f};
  int slots = 0;
  for (const auto& [faces, yaw, dz] : {std::tuple{&north, 0.0f, 0.5f * kShelfDepth}, std::tuple{&south, 180.0f, -0.5f * kShelfDepth}}) {
    int slot = 0;
    for (const auto& [look, count] : *faces) {
      Run(shop, look, count, {x0, z + dz}, step, yaw, slot);
      slot += count;
    }
    slots = std::max(slots, slot);
  }
  // Seen down the main aisle, one row's sign would sit right over the next row's: a row's
  // sign stands over its outer half and the next one's over its inner half, and rows
  // further back a little higher.
  const float along = row % 2 == 0 ? 0.75f : 0.25f;
  const float x = x0 + side * kShelfPitch * along * static_cast<float>(slots - 1);
  const float height = kSignHeight + kSignRisePerRow * static_cast<float>(kRows - 1 - row);
  shop.signs.push_back(Sign(std::string("Sign") + label, label, {x, height, z}, 0.0f));
}

void ShopShelves(game::ShopLayout& shop) {
  const GroupLook skirt{"skirtShelfList", "TrimSkirt"}, shoe{"shoeShelkList", "TrimShoe"},
      shirt{"shirtShelfList", "TrimShirt"}, headphone{"headphoneShelfList", "TrimHat"}, mu{"muShelfList", "TrimHat"},
      no{"noShelfList", "TrimHat"}, hair{"hairShelfList", "TrimHair"}, emotion{"emotionShelfList", "TrimFace"},
      dress{"dressShelfList", "TrimDress"}, bag{"bagShelfList", "TrimBag"}, wing{"wingShelfList", "TrimWing"},
      glass{"glassShelfList", "TrimGlass"}, necklace{"necklaceShelfList", "TrimNeck"},
      scarf{"scarfShelfList", "TrimNeck"};

  // The dresses along the back wall, from the middle outwards, facing the shop.
  const float backZ = kShopDepth - 0.5f * kShelfDepth;
  const auto dressGroup = *game::ShelfGroupOf(dress.list);
  for (int i = 0; i < 16; ++i) {
    const float offset = (0.5f + static_cast<float>(i / 2)) * kShelfPitch;
    game::LayoutShelf s;
    s.group = dressGroup;
    s.position = {i % 2 == 0 ? -offset : offset, 0.0f, backZ};
    s.yaw = 180.0f;
    s.trim = dress.trim;
    shop.shelves.push_back(s);
  }
  shop.signs.push_back(Sign("SignDresses", "DRESSES", {0.0f, 2.9f, kShopDepth - 0.02f}, 0.0f, 0.6f));

  // Gondolas, back to front; the hats' three lists share one, the mu hats back to back at
  // its far end.
  Gondola(shop, 0, -1, {{shirt, 6}}, {{shirt, 5}}, "SHIRTS");
  Gondola(shop, 0, 1, {{skirt, 6}}, {{skirt, 6}}, "SKIRTS");
  Gondola(shop, 1, -1, {{shoe, 4}}, {{shoe, 4}}, "SHOES");
  Gondola(shop, 1, 1, {{bag, 5}}, {{bag, 4}}, "BAGS");
  Gondola(shop, 2, -1, {{headphone, 5}, {mu, 3}}, {{no, 5}, {mu, 3}}, "HATS");
  Gondola(shop, 2, 1, {{hair, 6}}, {{hair, 5}}, "HAIR");
  Gondola(shop, 3, -1, {{emotion, 5}}, {{emotion, 5}}, "FACES");
  Gondola(shop, 3, 1, {{necklace, 5}}, {{scarf, 5}}, "NECK");

  // The side walls: glasses on the left, wings on the right, facing the side aisles.
  const float sideX = kShopHalfWidth - 0.5f * kShelfDepth;
  Run(shop, glass, 8, {-sideX, kSideRunZ - 3.5f * kShelfPitch}, {0.0f, kShelfPitch}, 90.0f);
  shop.signs.push_back(Sign("SignGlasses", "GLASSES", {-kShopHalfWidth + 0.02f, 2.4f, kSideRunZ}, -90.0f));
  Run(shop, wing, 5, {sideX, kSideRunZ - 2.0f * kShelfPitch}, {0.0f, kShelfPitch}, -90.0f);
  shop.signs.push_back(Sign("SignWings", "WINGS", {kShopHalfWidth - 0.02f, 2.4f, kSideRunZ}, 90.0f));
}

void ShopShell(game::ShopLayout& shop) {
  const float w = kShopHalfWidth;
  const float t = kWallThickness;
  shop.floors.push_back(Floor("SalesFloor", {-w - t, -t}, {w + t, kShopDepth + t}, 0.0f, "ThemedFloor"));
  shop.floors.push_back(Floor("Forecourt", {-kForecourtHalfWidth, -t - kForecourtDepth},
                              {kForecourtHalfWidth, -t}, 0.0f, "Paving"));
  shop.walls.push_back(Wall("WallBack", true, -w - t, w + t, kShopDepth, 1.0f));
  shop.walls.push_back(Wall("WallLeft", false, -t, kShopDepth + t, -w, -1.0f));
  shop.walls.push_back(Wall("WallRight", false, -t, kShopDepth + t, w, 1.0f));
  shop.walls.push_back(Wall("WallFrontLeft", true, -w - t, -0.5f * kDoorWidth, 0.0f, -1.0f));
  shop.walls.push_back(Wall("WallFrontRight", true, 0.5f * kDoorWidth, w + t, 0.0f, -1.0f));

  game::LayoutDoor& door = shop.door;
  door.opening.center = {0.0f, 0.5f * kWallHeight, -0.5f * t};
  door.opening.size = {kDoorWidth, kWallHeight, t};
  door.panelSize = {kDoorWidth - 0.04f, kWallHeight - 0.05f, 0.12f};
  door.panelMaterial = "Door";

  shop.initPos.position = kInitPos;
  shop.initPos.rotation = {0.0f, 0.0f, 0.0f};

  // The front as the show sees it from the forecourt.
  auto& p = shop.pieces;
  p.push_back(Piece("Fascia", "box", {0.0f, kWallHeight + 0.45f, -t - 0.1f}, {12.0f, 0.9f, 0.2f}, "Fascia"));
  shop.signs.push_back(Sign("SignShop", "BOUTIQUE", {0.0f, kWallHeight + 0.3f, -t - 0.21f}, 0.0f, 0.6f, "#FFFFFF"));
  p.push_back(Piece("Carpet", "box", {0.0f, 0.005f, kInitPos.z + 1.0f}, {2.4f, 0.01f, 2.0f * std::abs(kInitPos.z)},
                    "Carpet"));
  for (float x : {-11.0f, 11.0f}) {
    for (float z : {-3.0f, -8.0f, -13.0f}) {
      const std::string at = (x < 0 ? "L" : "R") + std::to_string(static_cast<int>(-z));
      p.push_back(Piece("Planter" + at, "box", {x, 0.3f, z}, {1.0f, 0.6f, 1.0f}, "Planter", true));
      p.push_back(Piece("Shrub" + at, "cone", {x, 1.2f, z}, {0.9f, 1.2f, 0.9f}, "Leaves"));
    }
  }
  for (float x : {-7.0f, 7.0f}) {
    const std::string at = x < 0 ? "L" : "R";
    p.push_back(Piece("LampPost" + at, "cylinder", {x, 1.5f, -14.3f}, {0.15f, 3.0f, 0.15f}, "Metal", true));
    p.push_back(Piece("LampHead" + at, "sphere", {x, 3.1f, -14.3f}, {0.45f, 0.45f, 0.45f}, "Lamp"));
  }
  // Inside: two dressed mannequins welcome the show either side of the main aisle, the
  // counter stands by the door, plants in the front corners.
  for (float x : {-6.0f, 6.0f}) {
    const std::string at = x < 0 ? "Left" : "Right";
    p.push_back(Piece("Plinth" + at, "cylinder", {x, 0.15f, 6.0f}, {1.2f, 0.3f, 1.2f}, "Fascia", true));
    p.push_back(Piece("Mannequin" + at, "capsule", {x, 1.05f, 6.0f}, {0.45f, 1.3f, 0.35f}, "Mannequin"));
    p.push_back(Piece("MannequinHead" + at, "sphere", {x, 1.9f, 6.0f}, {0.3f, 0.3f, 0.3f}, "Mannequin"));
    p.push_back(Piece("MannequinDress" + at, "cone", {x, 0.95f, 6.0f}, {0.7f, 0.9f, 0.7f}, x < 0 ? "TrimDress" : "TrimShirt"));
  }
  p.push_back(Piece("Counter", "box", {-15.5f, 0.55f, 2.2f}, {3.0f, 1.1f, 1.0f}, "Counter", true));
  p.push_back(Piece("Till", "box", {-15.0f, 1.25f, 2.2f}, {0.5f, 0.3f, 0.4f}, "Metal"));
  for (auto [x, z] : {std::pair{-18.5f, 1.5f}, std::pair{18.5f, 1.5f}}) {
    const std::string at = std::to_string(static_cast<int>(x)) + "_" + std::to_string(static_cast<int>(z));
    p.push_back(Piece("Pot" + at, "cylinder", {x, 0.35f, z}, {0.7f, 0.7f, 0.7f}, "Planter", true));
    p.push_back(Piece("Plant" + at, "sphere", {x, 1.15f, z}, {1.0f, 1.0f, 1.0f}, "Leaves"));
  }
}

void ShopCabinAndSalons(game::ShopLayout& shop) {
  // The cabin and the salons stand in the back corners, open towards the door: the camera,
  // which rides behind the player, sees them from the front, and never has one between it
  // and a player who has just left it.
  const float back = kShopDepth;
  // The changing cabin: a booth against the back wall, open to the shop behind a curtain.
  game::LayoutSpot& cabin = shop.cabin;
  cabin.position = {-17.0f, 0.0f, back - 1.15f};
  cabin.yaw = 180.0f;
  cabin.pieces = {Piece("Back", "box", {0.0f, 1.2f, -1.0f}, {2.2f, 2.4f, 0.1f}, "CabinWood", true),
                  Piece("SideLeft", "box", {-1.05f, 1.2f, 0.0f}, {0.1f, 2.4f, 2.1f}, "CabinWood", true),
                  Piece("SideRight", "box", {1.05f, 1.2f, 0.0f}, {0.1f, 2.4f, 2.1f}, "CabinWood", true),
                  Piece("Roof", "box", {0.0f, 2.45f, 0.0f}, {2.3f, 0.1f, 2.2f}, "CabinWood"),
                  Piece("Curtain", "box", {-0.45f, 1.25f, 1.0f}, {1.1f, 2.2f, 0.05f}, "Curtain", true),
                  Piece("Mirror", "quad", {0.0f, 1.3f, -0.94f}, {0.8f, 1.6f, 1.0f}, "Mirror", false, 180.0f)};
  shop.signs.push_back(Sign("SignCabin", "FITTING", {-17.0f, 2.8f, back - 2.3f}, 0.0f, 0.4f));

  // The salons face the wall behind them: the seated player faces the shop and the camera
  // looks from there, with the salon behind the player.
  auto salon = [](glm::vec3 position) {
    game::LayoutSalon s;
    s.position = position;
    s.yaw = 0.0f;
    s.circle.center = {0.0f, 0.01f, -1.4f};
    s.circle.radius = kCircleRadius;
    s.ring = "CircleRing";
    s.base = "SalonStep";
    return s;
  };
  // A spot's area is its circle and no higher than a knee: the camera's ray, looking at the
  // seated player, passes over it and leaves the salon's decoration in place.
  auto area = [](game::LayoutSalon& s) {
    const float reach = s.circle.radius + 0.05f;
    s.trigger.center = {0.0f, 0.5f, s.circle.center.z};
    s.trigger.size = {2.0f * reach, 1.0f, 2.0f * reach};
  };
  game::LayoutSalon& hair = shop.hairSalon;
  hair = salon({15.4f, 0.0f, back - 1.2f});
  hair.deco = Piece("ChairBack", "box", {0.0f, 0.85f, 0.32f}, {0.7f, 0.9f, 0.1f}, "SalonChair", true);
  // The mirror over the vanity faces the shop.
  hair.pieces = {Piece("Seat", "box", {0.0f, 0.25f, 0.0f}, {0.7f, 0.5f, 0.7f}, "SalonChair", true),
                 Piece("Vanity", "box", {0.0f, 0.45f, 0.9f}, {1.4f, 0.9f, 0.4f}, "Counter", true),
                 Piece("Mirror", "quad", {0.0f, 1.6f, 1.08f}, {1.0f, 1.0f, 1.0f}, "Mirror"),
                 Piece("Dryer", "sphere", {0.0f, 1.55f, 0.25f}, {0.5f, 0.4f, 0.5f}, "Metal")};

  area(hair);
  shop.signs.push_back(Sign("SignHairSalon", "HAIR SALON", {15.4f, 2.8f, back - 0.02f}, 0.0f, 0.4f));

  game::LayoutSalon& skin = shop.skinSalon;
  skin = salon({18.3f, 0.0f, back - 1.4f});
  skin.circle.center = {0.0f, 0.01f, -1.5f};
  skin.deco = Piece("Shell", "box", {0.0f, 1.2f, 0.6f}, {1.5f, 2.4f, 0.15f}, "Capsule", true);
  skin.pieces = {Piece("Base", "cylinder", {0.0f, 0.05f, 0.0f}, {1.3f, 0.1f, 1.3f}, "Capsule", true),
                 Piece("Halo", "torus", {0.0f, 2.45f, 0.0f}, {1.4f, 0.12f, 1.4f}, "CapsuleGlow"),
                 Piece("Glow", "disc", {0.0f, 0.11f, 0.0f}, {1.0f, 0.002f, 1.0f}, "CapsuleGlow")};

  area(skin);
  shop.signs.push_back(Sign("SignSkinSalon", "SKIN", {18.3f, 2.8f, back - 0.02f}, 0.0f, 0.4f));
}

void Stage(game::MapLayout& map) {
  game::StageLayout& stage = map.stage;
  stage.position = kStagePosition;
  const float h = kStageTop;
  // The backdrops bring their own floors, a little below this dark base; the audience sits
  // in front of them.
  stage.floors.push_back(Floor("StageBase", {-13.0f, -15.0f}, {13.0f, kApronTip - 1.0f}, -0.45f, "StageBase"));
  stage.floors.push_back(Floor("AudienceFloor", {-13.0f, kApronTip - 1.0f}, {13.0f, 9.0f}, 0.0f, "AudienceFloor"));
  // The runway ends at the curtain, and behind it the backstage begins: only the gate under
  // the curtain joins them.
  constexpr float gap = 0.25f;
  // The runway and the apron a pink carpet, the rest of the stage dark: the contestant stands
  // out against both.
  auto stageFloor = [&](const char* name, glm::vec2 lo, glm::vec2 hi, const char* material) {
    stage.floors.push_back(Floor(name, lo, hi, h, material, 2.0f * h));
  };
  stageFloor("Runway", {-kRunwayHalfWidth, kCurtainZ + gap}, {kRunwayHalfWidth, kBandBack}, "Runway");
  stageFloor("Band", {-kBandHalfWidth, kBandBack}, {kBandHalfWidth, kBandFront}, "StageFloor");
  stageFloor("Apron", {-kRunwayHalfWidth, kBandFront}, {kRunwayHalfWidth, kApronTip}, "Runway");
  stageFloor("Gate", {-kGateHalfWidth, kCurtainZ - gap}, {kGateHalfWidth, kCurtainZ + gap}, "Runway");
  stageFloor("Backstage", {-kCurtainHalfWidth, kBackstageBack}, {kCurtainHalfWidth, kCurtainZ - gap}, "StageFloor");
  stage.performPos = kPerformSpot;
  stage.waitingPos = {{-2.8f, h, -6.8f}, {2.8f, h, -6.8f}, {-3.6f, h, -6.0f}, {3.6f, h, -6.0f}, {-4.4f, h, -6.8f}};
  stage.startCatwalkPos = {-2.5f, h, -13.5f};
  stage.endCatwalkPos = {3.4f, h, -13.6f};
  stage.backdrops = {{"classroom", kClassroomPlace, kBackdropRoom}, {"beach", kBeachPlace, kBackdropRoom}};

  auto& p = stage.pieces;
  for (float side : {-1.0f, 1.0f}) {
    const float width = kCurtainHalfWidth - kGateHalfWidth;
    const float x = side * (kGateHalfWidth + 0.5f * width);
    const std::string at = side < 0 ? "Left" : "Right";
    p.push_back(Piece("Curtain" + at, "box", {x, h + 0.5f * kCurtainHeight, kCurtainZ}, {width, kCurtainHeight, 0.2f},
                      "StageCurtain"));
  }
  p.push_back(Piece("CurtainRail", "box", {0.0f, h + kCurtainHeight + 0.05f, kCurtainZ},
                    {2.0f * kCurtainHalfWidth + 0.2f, 0.1f, 0.25f}, "Truss"));
  // Lights along the runway's and the apron's edges.
  for (float x : {-kRunwayHalfWidth, kRunwayHalfWidth}) {
    const std::string at = x < 0 ? "Left" : "Right";
    p.push_back(Piece("RunwayLight" + at, "box", {x, h + 0.02f, 0.5f * (kCurtainZ + kBandBack)},
                      {0.06f, 0.04f, kBandBack - kCurtainZ}, "RunwayLight"));
    p.push_back(Piece("ApronLight" + at, "box", {x, h + 0.02f, 0.5f * (kBandFront + kApronTip)},
                      {0.06f, 0.04f, kApronTip - kBandFront}, "RunwayLight"));
  }
  // Rows of seats facing the stage either side of an aisle, some taken (nobody walks there).
  int seat = 0;
  for (int row = 0; row < 5; ++row) {
    const float z = kApronTip + 1.2f + 1.3f * static_cast<float>(row);
    for (float side : {-1.0f, 1.0f}) {
      for (int i = 0; i < 5; ++i) {
        const float x = side * (1.9f + 1.1f * static_cast<float>(i));
        const std::string at = std::to_string(seat++);
        p.push_back(Piece("Seat" + at, "box", {x, 0.25f, z}, {0.55f, 0.5f, 0.55f}, "Seat"));
        p.push_back(Piece("SeatBack" + at, "box", {x, 0.65f, z + 0.25f}, {0.55f, 0.8f, 0.08f}, "Seat"));
        if ((row * 5 + i + (side > 0 ? 2 : 0)) % 3 != 1) {
          p.push_back(Piece("Guest" + at, "capsule", {x, 0.95f, z}, {0.4f, 0.9f, 0.35f}, "Audience"));
          p.push_back(Piece("GuestHead" + at, "sphere", {x, 1.55f, z}, {0.26f, 0.26f, 0.26f}, "AudienceHead"));
        }
      }
    }
  }
  // Light towers at the platform's back corners, clear of both decors' furniture.
  for (float x : {-8.5f, 8.5f}) {
    const std::string at = x < 0 ? "Left" : "Right";
    p.push_back(Piece("LightTower" + at, "cylinder", {x, 2.5f, -13.2f}, {0.3f, 5.0f, 0.3f}, "Truss"));
    p.push_back(Piece("Spot" + at, "cone", {x, 5.2f, -13.2f}, {0.6f, 0.5f, 0.6f}, "RunwayLight"));
  }
}

void Ceremony(game::MapLayout& map) {
  game::CeremonyLayout& c = map.ceremony;
  c.position = kCeremonyPosition;
  c.floors.push_back(Floor("CeremonyFloor", {-8.0f, -12.0f}, {8.0f, 4.0f}, 0.0f, "CeremonyFloor"));
  // Second, first, third from the left as the camera sees them; a riser behind joins them.
  struct Block {
    const char* name;
    float x, top;
    const char* material;
  };
  // Each block tall enough for its number at one size for all three.
  const Block blocks[] = {{"PodiumSecond", -1.65f, 0.5f, "PodiumSilver"},
                          {"PodiumFirst", 0.0f, 0.7f, "PodiumGold"},
                          {"PodiumThird", 1.65f, 0.35f, "PodiumBronze"}};
  for (const Block& b : blocks)
    c.floors.push_back(Floor(std::string(b.name) + "Block", {b.x - 0.825f, -0.8f}, {b.x + 0.825f, 0.8f}, b.top,
                             b.material, b.top));
  c.floors.push_back(Floor("PodiumRiser", {-2.5f, 0.8f}, {2.5f, 2.2f}, 0.4f, "PodiumStep", 0.4f));
  c.podium = {{{{0.0f, 0.7f, 0.0f}, {0.0f, 180.0f, 0.0f}},
               {{-1.65f, 0.5f, 0.0f}, {0.0f, 180.0f, 0.0f}},
               {{1.65f, 0.35f, 0.0f}, {0.0f, 180.0f, 0.0f}}}};
  for (int place = 1; place <= 3; ++place) {
    const Block& b = blocks[place == 1 ? 1 : place == 2 ? 0 : 2];
    const std::string number = std::to_string(place);
    c.signs.push_back(Sign("Place" + number, number, {b.x, 0.5f * b.top, -0.82f}, 0.0f, kPlaceNumberSize, "#3D2C5E"));
  }
  c.pieces.push_back(Piece("Backdrop", "box", {0.0f, 2.75f, 3.2f}, {14.0f, 5.5f, 0.3f}, "CeremonyBack"));
  c.pieces.push_back(Piece("Light", "quad", {0.0f, 3.0f, 3.0f}, {6.0f, 4.0f, 1.0f}, "CeremonyLight"));
  // Two doors of the backdrop that the end screen swings open towards the camera.
  c.curtains[0].name = "CurtainLeft";
  c.curtains[0].hinge = {-3.2f, 0.0f, 2.4f};
  c.curtains[0].panel = Piece("Panel", "box", {1.6f, 3.05f, 0.0f}, {3.2f, 4.5f, 0.1f}, "CurtainRed");
  c.curtains[1].name = "CurtainRight";
  c.curtains[1].hinge = {3.2f, 0.0f, 2.4f};
  c.curtains[1].panel = Piece("Panel", "box", {-1.6f, 3.05f, 0.0f}, {3.2f, 4.5f, 0.1f}, "CurtainRed");
}

// Euler angles (pitch down, yaw) of a camera at `from` looking at `to`.
glm::vec3 LookAngles(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 d = to - from;
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  return {glm::degrees(std::atan2(-d.y, flat)), glm::degrees(std::atan2(d.x, d.z)), 0.0f};
}

// The camera's vertical field of view (platform/engine/camera.h).
constexpr float kHalfFieldOfView = glm::radians(30.0f);

// Euler angles of a camera at `from` turned towards `to` along the ground that sees `to`
// at `height` of the window's height from its bottom (0.5 is the middle).
glm::vec3 FramingAngles(glm::vec3 from, glm::vec3 to, float height) {
  const glm::vec3 look = LookAngles(from, to);
  const float above = glm::degrees(std::atan((2.0f * height - 1.0f) * std::tan(kHalfFieldOfView)));
  return {look.x + above, look.y, 0.0f};
}

// The holder's setting that puts the camera, at its local setting `cam` on the holder, at
// `eye` turned to the Euler angles `angles` in the world.
game::CameraPos HolderFor(const game::CameraPos& cam, glm::vec3 eye, glm::vec3 angles) {
  const glm::quat holder = platform::RotationFromEuler(angles) * glm::inverse(platform::RotationFromEuler(cam.rot));
  return {eye - holder * cam.pos, platform::EulerFromRotation(holder)};
}

void Camera(game::MapLayout& map) {
  game::CameraLayout& c = map.camera;
  c.mainCamStat.pos = {0.0f, kMainCamHeight, -kMainCamBack};
  c.mainCamStat.rot = FramingAngles(c.mainCamStat.pos, {0.0f, kHeadHeight, 0.0f}, 0.5f);
  c.holderStart = {map.shop.position + kInitPos, {0.0f, 0.0f, 0.0f}};
  // Close views, in front of the character (the holder is turned to face it).
  // The cabin: the whole figure, hat to shoes, in the middle of the window, between the
  // strip at the top and the DONE button, the slots' columns either side.
  c.mainCamCabinStat.pos = {0.0f, 1.2f, -2.8f};
  c.mainCamCabinStat.rot = FramingAngles(c.mainCamCabinStat.pos, {0.0f, 0.95f, 0.0f}, 0.52f);
  // The salons: the head, or the whole seated figure, above the palette in the lower third.
  c.mainCamSalonStat.pos = {0.0f, 1.45f, -1.8f};
  c.mainCamSalonStat.rot = FramingAngles(c.mainCamSalonStat.pos, {0.0f, 1.1f, 0.0f}, 0.6f);
  c.mainCamSkinSalonStat.pos = {0.0f, 1.3f, -3.4f};
  c.mainCamSkinSalonStat.rot = FramingAngles(c.mainCamSkinSalonStat.pos, {0.0f, 0.85f, 0.0f}, 0.58f);

  // The stage: the flight starts on the whole stage seen from over the audience's heads and
  // ends on the performing spot from just in front of it, at the height of a face, with
  // the contestant's feet at 40% of the window's height: above the voting panel, the whole
  // figure a good part of the window.
  const glm::vec3 spot = kStagePosition + kPerformSpot;
  const glm::vec3 wideEye = kStagePosition + glm::vec3(0.0f, 6.5f, 9.5f);
  c.preStageCamHolderStat = HolderFor(c.mainCamStat, wideEye, FramingAngles(wideEye, spot, 0.42f));
  const glm::vec3 eye = spot + glm::vec3(0.0f, 1.55f, kVoteDistance);
  c.stageCamHolderStat = HolderFor(c.mainCamStat, eye, FramingAngles(eye, spot, 0.40f));

  // The ceremony: from far off and higher, then closer, turned so the three on the podium
  // stand in the upper half of the window, above the reward panel.
  c.preCeremonyMainCamStat.pos = {0.0f, 2.2f, 0.0f};
  c.ceremonyCamHolderStat.pos = kCeremonyPosition + glm::vec3(0.0f, 0.0f, -kPodiumDistance);
  c.preCeremonyCamHolderStat = {kCeremonyPosition + glm::vec3(0.0f, 2.5f, -15.0f), {0.0f, 0.0f, 0.0f}};
  const glm::vec3 podium = kCeremonyPosition + glm::vec3(0.0f, kPodiumMiddle, 0.0f);
  c.preCeremonyMainCamStat.rot =
      FramingAngles(c.preCeremonyCamHolderStat.pos + c.preCeremonyMainCamStat.pos, podium, 0.62f);
  c.ceremonyMainCamStat.rot = FramingAngles(c.ceremonyCamHolderStat.pos + c.preCeremonyMainCamStat.pos, podium, 0.69f);
}

// Each theme's shop: its walls strongly in the theme's colour, the floor and the shelves a
// little, and a light to match.
struct ThemeLook {
  const char* wall;
  const char* floor;
  const char* shelf;
  const char* light;
};

constexpr ThemeLook kThemeLooks[game::kThemeCount] = {
    {"#B9C6DCCC", "#E6E8EEB3", "#F4F6FA99", "#F4F6FF"},  // Modern: cool glass and steel
    {"#F2D28ACC", "#D9B98CB3", "#FFF4DC99", "#FFF6E6"},  // School: chalk yellow, wooden floor
    {"#4B3F8ADD", "#6A5FA8B3", "#DCD6FF99", "#DCD8FF"},  // Universe: night indigo
    {"#E3CFA2CC", "#EADCC0B3", "#FFF6E099", "#FFF1D8"},  // Ancient: sandstone
    {"#FFCF6ECC", "#FFF0C8B3", "#FFFBEA99", "#FFF7E4"},  // Summer: sunshine
    {"#8FD19ECC", "#E4F3E6B3", "#F2FFF499", "#F3FFF4"},  // Sport: pitch green
    {"#D9535ECC", "#F6E6E0B3", "#FFF3F099", "#FFF1EC"},  // Holiday: festive red
    {"#7FD6D0CC", "#F2DDB1CC", "#FFF9EE99", "#F4FFFD"},  // Beach: sea and sand
};

glm::vec4 Colour(const char* html) {
  glm::vec4 c(1.0f);
  platform::ParseHtmlColor(html, c);
  return c;
}

void Themes(game::MapLayout& map) {
  for (int t = 0; t < game::kThemeCount; ++t) {
    const auto theme = static_cast<game::ThemePool>(t);
    const ThemeLook& look = kThemeLooks[t];
    game::LayoutTheme entry;
    entry.theme = theme;
    entry.sprite = "Icons/Themes/" + std::string(game::EnumName(theme));
    entry.tints = {{"ThemedWall", Colour(look.wall)}, {"ThemedFloor", Colour(look.floor)}, {"ThemedShelf", Colour(look.shelf)}};
    entry.light = Colour(look.light);
    map.themes.push_back(std::move(entry));
  }
  map.randomThemeImg = "Icons/Themes/Random";
}

}  // namespace

game::MapLayout AuthoredMap() {
  game::MapLayout map;
  Materials(map);
  ShelfModel(map);
  ShopShell(map.shop);
  ShopShelves(map.shop);
  ShopCabinAndSalons(map.shop);
  Stage(map);
  Ceremony(map);
  Camera(map);
  Themes(map);
  return map;
}

}  // namespace content_tool
