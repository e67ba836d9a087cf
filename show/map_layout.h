#pragma once
// The map of the show as data: the shop with its shelves, door, cabin and salons, the stage
// with its catwalk, the ceremony with its podium, the camera's settings and the themes. The
// file is assets/map/shop.json, written by `fashionshow-content map` and read here; the map
// builder (map_builder.h) makes the scene from it.
//
// Frames. 1 unit is about a metre; y is up (scene.h). Each zone has a position in the world
// and is not turned; what it holds is placed in the zone's frame. A shelf, a salon spot and
// the cabin have a frame of their own (a position in the zone and a yaw about the vertical),
// and their parts are placed in it. A yaw is in degrees, counter-clockwise seen from above.
//
// The file (every key below is required unless marked optional; unknown keys are refused):
//   {"version": 1,
//    "materials": {"NAME": MATERIAL, ...},   prefab.h's form; every "material" below names one
//    "shelf": {                              the one model of every shelf, in its own frame;
//                                            +z faces the aisle
//      "body": PIECE,                        the shelf's body (its cubeDeco), an obstacle
//      "trim": PIECE,                        a strip of the group's colour (a shelf may name it)
//      "pieces": [PIECE, ...],               more of every shelf
//      "itemHold": [x, y, z],                where the shown item hangs
//      "circle": {"center": [x, y, z], "radius": r},   the buy circle on the floor
//      "trigger": BOX,                       the buy area: it covers the circle
//      "ring": "MAT", "whiteCircle": "MAT", "pinkCircle": "MAT",
//      "goldIcon": ICON, "adIcon": ICON, "price": LABEL},   on the circle, in its frame
//    "shop": ZONE + {
//      "door": {"opening": BOX, "panel": {"size": [x, y, z], "material": "MAT"}},
//      "initPos": PLACE,
//      "shelves": [{"list": "skirtShelfList", "position": [x, y, z], "yaw": d,
//                   "trim": "MAT" (optional)}, ...],        in list order within each list
//      "cabin": SPOT, "hairSalon": SALON, "skinSalon": SALON},
//    "stage": ZONE + {"performPos": [x, y, z], "startCatwalkPos": [...], "endCatwalkPos": [...],
//                     "waitingPos": [[x, y, z], ...],    where the rivals wait their turn, one each
//                     "backdrops": [{"name": "...", "position": [x, y, z], "size": [x, y, z]}, ...]},
//    "ceremony": ZONE + {"podium": [PLACE first, PLACE second, PLACE third],
//                        "curtains": [CURTAIN left, CURTAIN right]},
//    "camera": {"holderStart": CAM, "mainCamStat": CAM, ... the ten settings of CameraController},
//    "themes": [{"theme": "Modern", "sprite": "ADDRESS",      a Sprite address each
//                "tints": {"ThemedWall": "#RRGGBBAA", ...},  optional: the theme's colours
//                "light": "#RRGGBB"}, ...],                   optional: its light, white when left out
//    "randomThemeImg": "ADDRESS"}
// ZONE:    {"position": [x, y, z], "floors": [FLOOR, ...], "walls": [WALL, ...],
//           "pieces": [PIECE, ...], "signs": [SIGN, ...]}
// FLOOR:   {"name", "center", "size", "material"}          walkable on its top face
// WALL:    {"name", "center", "size", "yaw", "material", "collider": BOX}   the collider, in
//          the wall's frame, is what the camera's ray finds (it may reach beyond the wall)
// PIECE:   {"name", "mesh", "center", "size", "yaw", "material", "obstacle": bool}
// SIGN:    {"name", "text", "position", "yaw", "size", "color"}   read looking along its forward
// SPOT:    {"position", "yaw", "pieces": [PIECE, ...]}
// SALON:   SPOT + {"trigger": BOX, "circle": {...}, "ring": "MAT", "base": "MAT", "deco": PIECE}
// CURTAIN: {"name", "hinge": [x, y, z], "panel": PIECE}    the panel in the hinge's frame
// PLACE:   {"position": [x, y, z], "rotation": [x, y, z]}  Euler degrees (scene.h)
// CAM:     {"pos": [x, y, z], "rot": [x, y, z]}
// BOX:     {"center": [x, y, z], "size": [x, y, z]} in the frame of what carries it; only the
//          door's opening, which stands on its own, may add "yaw": d (a collider turns with its object)
// ICON:    {"position": [x, y, z], "size": s, "color": "#RRGGBB",
//           "picture": "icon:..." (optional: a described picture in the colour and white)}
// LABEL:   {"position": [x, y, z], "size": s, "color": "#RRGGBB"}
// "mesh" is one of renderer.h's kinds. Coordinates lie within ±kMaxCoordinate, sizes are
// positive and at most kMaxSize; lists hold at most kMaxEntries.
//
// Theme tints. Materials whose name starts with kThemedPrefix ("Themed": the shop's floor,
// walls and shelves) are the ones a show's theme may tint: a theme's "tints" name them, each
// with the colour it takes on and (alpha) how far, through the scene's palette
// (platform/engine/render_settings.h); the file's own colour stays the material's.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "catalog/item_types.h"
#include "platform/engine/material.h"
#include "show/camera_pos.h"

namespace game {

struct LayoutBox {
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  float yaw = 0;
};

struct LayoutPiece {
  std::string name;
  std::string mesh = "box";
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  float yaw = 0;
  std::string material;
  bool obstacle = false;  // characters walk around it
};

struct LayoutFloor {
  std::string name;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  std::string material;
};

struct LayoutWall {
  std::string name;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  float yaw = 0;
  std::string material;
  LayoutBox collider;  // in the wall's frame
};

struct LayoutSign {
  std::string name;
  std::string text;
  glm::vec3 position{0.0f};
  float yaw = 0;
  float size = 0.5f;  // line height
  glm::vec4 color{1.0f};
};

struct LayoutPlace {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees
};

struct LayoutCircle {
  glm::vec3 center{0.0f};
  float radius = 0.5f;
};

// A small flat mark on a buy circle: a coloured disc, or a line of text.
struct LayoutMark {
  glm::vec3 position{0.0f};
  float size = 0.25f;
  glm::vec4 color{1.0f};
  std::string picture;  // a described picture ("icon:ad_play"); none: a plain disc of the colour
};

struct LayoutShelfModel {
  LayoutPiece body;
  LayoutPiece trim;
  std::vector<LayoutPiece> pieces;
  glm::vec3 itemHold{0.0f};
  LayoutCircle circle;
  LayoutBox trigger;
  std::string ring, whiteCircle, pinkCircle;
  LayoutMark goldIcon, adIcon, price;
};

struct LayoutShelf {
  size_t group = 0;  // index into content::kShelfGroups (the filling table)
  glm::vec3 position{0.0f};
  float yaw = 0;
  std::string trim;  // empty: the model's
};

struct LayoutSpot {
  glm::vec3 position{0.0f};
  float yaw = 0;
  std::vector<LayoutPiece> pieces;
};

struct LayoutSalon : LayoutSpot {
  LayoutBox trigger;
  LayoutCircle circle;
  std::string ring, base;
  LayoutPiece deco;  // the salon's cubeDeco
};

struct LayoutCurtain {
  std::string name;
  glm::vec3 hinge{0.0f};
  LayoutPiece panel;  // in the hinge's frame
};

struct LayoutBackdrop {
  std::string name;
  glm::vec3 position{0.0f};  // where GameConfig puts the decor, in the stage's frame
  glm::vec3 size{1.0f};      // the room it fills, centred on that position in x and z
};

struct LayoutZone {
  glm::vec3 position{0.0f};
  std::vector<LayoutFloor> floors;
  std::vector<LayoutWall> walls;
  std::vector<LayoutPiece> pieces;
  std::vector<LayoutSign> signs;
};

struct LayoutDoor {
  LayoutBox opening;     // the gap in the wall, in the shop's frame
  glm::vec3 panelSize{1.0f};
  std::string panelMaterial;
};

struct ShopLayout : LayoutZone {
  LayoutDoor door;
  LayoutPlace initPos;
  std::vector<LayoutShelf> shelves;
  LayoutSpot cabin;
  LayoutSalon hairSalon, skinSalon;
};

struct StageLayout : LayoutZone {
  glm::vec3 performPos{0.0f}, startCatwalkPos{0.0f}, endCatwalkPos{0.0f};
  std::vector<glm::vec3> waitingPos;  // the rivals' places before their walk, in walking order
  std::vector<LayoutBackdrop> backdrops;
};

struct CeremonyLayout : LayoutZone {
  std::array<LayoutPlace, 3> podium;  // first, second, third
  std::array<LayoutCurtain, 2> curtains;  // left, right
};

struct CameraLayout {
  CameraPos holderStart;  // where the holder waits before the first main view
  CameraPos mainCamStat, mainCamCabinStat, mainCamSalonStat, mainCamSkinSalonStat, preStageCamHolderStat,
      stageCamHolderStat, preCeremonyCamHolderStat, preCeremonyMainCamStat, ceremonyCamHolderStat,
      ceremonyMainCamStat;
};

struct LayoutTheme {
  ThemePool theme = ThemePool::Modern;
  std::string sprite;  // a Sprite address
  std::map<std::string, glm::vec4, std::less<>> tints;  // Themed material -> colour, alpha how far
  glm::vec4 light{1.0f};                              // over the scene's ambient light
};

struct MapLayout {
  static constexpr int kVersion = 1;
  std::map<std::string, std::shared_ptr<platform::Material>, std::less<>> materials;
  LayoutShelfModel shelf;
  ShopLayout shop;
  StageLayout stage;
  CeremonyLayout ceremony;
  CameraLayout camera;
  std::vector<LayoutTheme> themes;
  std::string randomThemeImg;
};

inline constexpr std::string_view kMapLayoutFile = "map/shop.json";
inline constexpr std::string_view kThemedPrefix = "Themed";
inline constexpr float kMaxCoordinate = 1000.0f;
inline constexpr float kMaxSize = 200.0f;
inline constexpr size_t kMaxEntries = 4096;
inline constexpr size_t kMaxLayoutBytes = 4 * 1024 * 1024;

// The filling table's index of a MapManager list name ("skirtShelfList"), or none.
std::optional<size_t> ShelfGroupOf(std::string_view listName);

// Reads a layout from JSON text through the guarded reader; `source` names the text in
// errors ("assets/map/shop.json"). On a fault `out` is left as it was and `error` says
// which field is wrong ("shop.shelves[3].yaw is not a number"), never quoting the text.
bool ReadMapLayout(std::string_view text, std::string_view source, MapLayout& out, std::string& error);
// The same from a file, named by its path.
bool ReadMapLayoutFile(const std::filesystem::path& file, MapLayout& out, std::string& error);
// The file's form of `layout` (what ReadMapLayout reads back to the same layout).
std::string WriteMapLayout(const MapLayout& layout);

}  // namespace game
