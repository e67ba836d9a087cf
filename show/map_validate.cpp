/*
 * Checks a map layout against rules that concern several of its fields at once, and returns each
 * breach as a sentence. Boxes become footprints, four corners seen from above plus a height range,
 * which Overlap and Contains compare in world space. Checks::Run takes the rules in a fixed order,
 * from shelf counts to the walkable mesh; they share only the read-only layout and the list of
 * problems, so one that fails does not stop the next. Reachability uses the mesh it is given or
 * bakes one. ValidateMapFile reads and parses the file first, then runs the same checks.
 */
#include "show/map_validate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "catalog/content_rules.h"
#include "platform/assets/assets.h"
#include "platform/engine/scene.h"
#include "platform/navigation/navigation.h"
#include "platform/system/json_reader.h"
#include "platform/system/log.h"
#include "show/map_frame.h"
#include "show/map_nav_source.h"

namespace game {
namespace {

// A box standing upright, seen from above as four corners, with its height range.
struct Footprint {
  // World x and z, in order round the box, so that neighbours in the array are the ends of one
  // side; Overlap and Contains both build their edges from that.
  std::array<glm::vec2, 4> corners{};
  float low = 0, high = 0;
};

// The size is along the box's own axes, and the turn about the vertical moves only the corners. In
// a frame at height 0, a centre at height 1 with size.y 2 spans 0 to 2.
Footprint FootprintOf(const LayoutFrame& frame, const glm::vec3& center, const glm::vec3& size, float turn = 0) {
  const LayoutFrame box = frame.Child(center, turn);
  const glm::vec3 h = 0.5f * size;
  Footprint f;
  // This order is the clockwise one that Contains counts on. Swapping two entries would also give
  // Overlap diagonals in place of sides.
  const glm::vec2 signs[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  for (size_t i = 0; i < 4; ++i) {
    const glm::vec3 p = box.Point({signs[i].x * h.x, 0.0f, signs[i].y * h.z});
    f.corners[i] = {p.x, p.z};
  }
  f.low = box.origin.y - h.y;
  f.high = box.origin.y + h.y;
  return f;
}

// Separating axes of two convex quadrilaterals; touching counts as overlapping.
bool Overlap(const Footprint& a, const Footprint& b) {
  // Separate heights settle it at once; equal ones do not, so a box standing exactly on another
  // can still count as overlapping.
  if (a.high < b.low || b.high < a.low) return false;
  for (const Footprint* f : {&a, &b}) {
    for (size_t i = 0; i < 4; ++i) {
      const glm::vec2 edge = f->corners[(i + 1) % 4] - f->corners[i];
      // The side's normal, left unnormalised, so projections grow with its length. Two 2 x 2 boxes
      // with centres 2 apart in x project to -2..2 and -6..-2 on the axis (-2, 0), which touch and
      // count as overlapping; at 2.1 apart the second is -6.2..-2.2 and the pair is parted.
      const glm::vec2 axis{-edge.y, edge.x};
      float minA = INFINITY, maxA = -INFINITY, minB = INFINITY, maxB = -INFINITY;
      for (const glm::vec2& c : a.corners) {
        minA = std::min(minA, glm::dot(c, axis));
        maxA = std::max(maxA, glm::dot(c, axis));
      }
      for (const glm::vec2& c : b.corners) {
        minB = std::min(minB, glm::dot(c, axis));
        maxB = std::max(maxB, glm::dot(c, axis));
      }
      // A margin of a hundred-thousandth of the axis's length keeps rounding from parting
      // two boxes that touch.
      const float eps = 1e-5f * glm::length(axis);
      if (maxA < minB - eps || maxB < minA - eps) return false;
    }
  }
  return true;
}

// Tests on which side of each edge the point lies. For a 2 x 2 box round the origin the first edge
// is (0, 2) from (-1, -1): the centre gives 0*1 - 2*1 = -2 and passes, while x = -2, z = 0 gives
// 0*1 - 2*(-1) = 2 and is outside.
bool Contains(const Footprint& f, const glm::vec3& p) {
  if (p.y < f.low || p.y > f.high) return false;
  for (size_t i = 0; i < 4; ++i) {
    const glm::vec2 edge = f.corners[(i + 1) % 4] - f.corners[i];
    const glm::vec2 to = glm::vec2(p.x, p.z) - f.corners[i];
    if (edge.x * to.y - edge.y * to.x > 1e-5f) return false;  // corners go round clockwise from above
  }
  return true;
}

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

std::string Number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
  std::string s = buffer;
  // The decimal point stops the search for zeros, so 10.00 becomes 10 and not 1. 1.50 becomes 1.5,
  // and -0.001, printed as -0.00, ends as 0.
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string ShelfName(const MapLayout& layout, size_t i) {
  const size_t group = layout.shop.shelves[i].group;
  const std::string list = group < content::kShelfGroups.size() ? std::string(content::kShelfGroups[group].shelfList)
                                                                  : std::string("no list");
  return "shop.shelves[" + std::to_string(i) + "] (" + list + ")";
}

class Checks {
 public:
  Checks(const MapLayout& layout, const platform::Assets* addresses, std::vector<std::string>& problems,
         const platform::NavMesh* baked = nullptr)
      : layout_(layout), addresses_(addresses), problems_(problems), baked_(baked) {}

  void Run() {
    Counts();
    ShelfModel();
    Areas();
    Door();
    ZonesApart();
    Backdrops();
    Themes();
    Reachability();
  }

 private:
  void Problem(std::string text) { problems_.push_back(std::move(text)); }

  LayoutFrame Shop() const { return {layout_.shop.position, 0}; }

  // Only a shortage is reported; more shelves than the group's count are accepted. A shelf whose
  // group is outside the table is reported and left out of the tally.
  void Counts() {
    std::array<size_t, content::kShelfGroups.size()> count{};
    for (size_t i = 0; i < layout_.shop.shelves.size(); ++i) {
      const size_t group = layout_.shop.shelves[i].group;
      if (group < count.size())
        ++count[group];
      else
        Problem("shop.shelves[" + std::to_string(i) + "] names no shelf list");
    }
    for (size_t g = 0; g < count.size(); ++g) {
      const auto& group = content::kShelfGroups[g];
      if (count[g] < static_cast<size_t>(group.count))
        Problem(std::string(group.shelfList) + " holds " + std::to_string(count[g]) + " shelves; the map fills " +
                std::to_string(group.count));
    }
  }

  // The circle's square within the area, seen from above, and its height within the area's.
  static bool CircleInArea(const LayoutCircle& circle, const LayoutBox& area) {
    // Circle and area share a frame, and the area's yaw is not read, so the circle fits exactly
    // when its square does. Touching the edge is inside: radius 0.5 at x = 0 fits an area from
    // -0.5 to 0.5.
    const glm::vec3 lo = area.center - 0.5f * area.size;
    const glm::vec3 hi = area.center + 0.5f * area.size;
    const glm::vec3& c = circle.center;
    return c.x - circle.radius >= lo.x && c.x + circle.radius <= hi.x && c.z - circle.radius >= lo.z &&
           c.z + circle.radius <= hi.z && c.y >= lo.y && c.y <= hi.y;
  }

  void ShelfModel() {
    if (!CircleInArea(layout_.shelf.circle, layout_.shelf.trigger))
      Problem("shelf.circle is not inside shelf.trigger: part of the circle would not buy");
    if (!layout_.shelf.body.obstacle) Problem("shelf.body is not an obstacle: characters would walk through shelves");
    for (const auto& [name, salon] : {std::pair{"shop.hairSalon", &layout_.shop.hairSalon},
                                      std::pair{"shop.skinSalon", &layout_.shop.skinSalon}})
      if (!CircleInArea(salon->circle, salon->trigger))
        Problem(std::string(name) + ".circle is not inside its trigger");
  }

  struct Area {
    std::string name;
    Footprint box;
    glm::vec3 circle;  // its centre, in the world
    float radius;
  };

  std::vector<Area> AllAreas() const {
    std::vector<Area> areas;
    const LayoutFrame shop = Shop();
    for (size_t i = 0; i < layout_.shop.shelves.size(); ++i) {
      const LayoutShelf& s = layout_.shop.shelves[i];
      const LayoutFrame frame = shop.Child(s.position, s.yaw);
      areas.push_back({ShelfName(layout_, i), FootprintOf(frame, layout_.shelf.trigger.center, layout_.shelf.trigger.size),
                       frame.Point(layout_.shelf.circle.center), layout_.shelf.circle.radius});
    }
    for (const auto& [name, salon] : {std::pair{"shop.hairSalon", &layout_.shop.hairSalon},
                                      std::pair{"shop.skinSalon", &layout_.shop.skinSalon}}) {
      const LayoutFrame frame = shop.Child(salon->position, salon->yaw);
      areas.push_back({name, FootprintOf(frame, salon->trigger.center, salon->trigger.size),
                       frame.Point(salon->circle.center), salon->circle.radius});
    }
    return areas;
  }

  void Areas() {
    const std::vector<Area> areas = AllAreas();
    for (size_t i = 0; i < areas.size(); ++i) {
      for (size_t j = i + 1; j < areas.size(); ++j) {
        const Area& a = areas[i];
        const Area& b = areas[j];
        // At most one problem per pair: the distance is measured only where the triggers are
        // apart. With radii of 0.5 the centres must be at least 1 + kStandClearance from each
        // other.
        if (Overlap(a.box, b.box)) {
          Problem("the trigger areas of " + a.name + " and " + b.name + " overlap");
        } else if (Flat(a.circle, b.circle) < a.radius + b.radius + kStandClearance) {
          Problem("the circles of " + a.name + " and " + b.name + " are closer than a character's width (" +
                  Number(kStandClearance) + "): one could stand on both");
        }
      }
    }
  }

  // Uses the wall's own size, not its collider, which may reach beyond the wall. The indices match
  // shop.walls, and the callers name walls by them.
  std::vector<Footprint> Walls() const {
    std::vector<Footprint> walls;
    for (const LayoutWall& w : layout_.shop.walls) walls.push_back(FootprintOf(Shop(), w.center, w.size, w.yaw));
    return walls;
  }

  void Door() {
    const LayoutDoor& door = layout_.shop.door;
    const LayoutBox& opening = door.opening;
    constexpr float kFit = 0.01f;
    // The panel may exceed the opening by up to kFit per axis: for an opening 2 wide, 2.005 passes
    // and 2.02 does not.
    if (door.panelSize.x > opening.size.x + kFit || door.panelSize.y > opening.size.y + kFit ||
        door.panelSize.z > opening.size.z + kFit)
      Problem("shop.door.panel (" + Number(door.panelSize.x) + " x " + Number(door.panelSize.y) + " x " +
              Number(door.panelSize.z) + ") does not fit its opening (" + Number(opening.size.x) + " x " +
              Number(opening.size.y) + " x " + Number(opening.size.z) + ")");
    const std::vector<Footprint> walls = Walls();
    // The opening less a sliver at each side, where the walls that frame it end.
    glm::vec3 inner = opening.size;
    // Overlap counts touching, so without this cut a wall that ends exactly at the opening's edge
    // would be reported as standing across it. The depth in z is kept.
    inner.x -= 2.0f * kFit;
    inner.y -= 2.0f * kFit;
    const Footprint gap = FootprintOf(Shop(), opening.center, glm::max(inner, glm::vec3(kFit)), opening.yaw);
    for (size_t i = 0; i < walls.size(); ++i)
      if (Overlap(walls[i], gap)) Problem("shop.walls[" + std::to_string(i) + "] (" + layout_.shop.walls[i].name +
                                          ") stands across the door's opening");
    const LayoutFrame frame = Shop().Child(opening.center, opening.yaw);
    for (const auto& [side, x] : {std::pair{"left", -1.0f}, std::pair{"right", 1.0f}}) {
      // A point 0.05 past each side at the opening's middle height, in the opening's own frame; an
      // opening 2 wide is probed at x = -1.05 and 1.05.
      const glm::vec3 beside = frame.Point({x * (0.5f * opening.size.x + 0.05f), 0.0f, 0.0f});
      const bool walled = std::any_of(walls.begin(), walls.end(), [&](const Footprint& w) { return Contains(w, beside); });
      if (!walled) Problem(std::string("the door's opening has no wall at its ") + side + " side: it is not a gap in a wall");
    }
  }

  // Lowest and highest corner of each floor in the world, with z as the second component. Floors
  // and zones are not turned, so the rectangles are exact.
  static std::vector<std::pair<glm::vec2, glm::vec2>> FloorBounds(const LayoutZone& zone) {
    std::vector<std::pair<glm::vec2, glm::vec2>> bounds;
    for (const LayoutFloor& f : zone.floors) {
      const glm::vec3 c = zone.position + f.center;
      bounds.push_back({{c.x - 0.5f * f.size.x, c.z - 0.5f * f.size.z}, {c.x + 0.5f * f.size.x, c.z + 0.5f * f.size.z}});
    }
    return bounds;
  }

  void ZonesApart() {
    // Closer than this, the mesh could join two zones through its cells.
    constexpr float kGap = 1.0f;
    const std::pair<const char*, const LayoutZone*> zones[] = {
        {"shop", &layout_.shop}, {"stage", &layout_.stage}, {"ceremony", &layout_.ceremony}};
    for (size_t i = 0; i < 3; ++i) {
      if (zones[i].second->floors.empty()) Problem(std::string(zones[i].first) + " has no floor");
      for (size_t j = i + 1; j < 3; ++j) {
        // Collects over the floors of both zones, so two zones give one problem however many
        // floors come too close. Both axes must be close: with their z ranges overlapping, a floor
        // ending at x = 10 is near one that starts at 10.5, but not one that starts at 11.
        bool near = false;
        for (const auto& [loA, hiA] : FloorBounds(*zones[i].second))
          for (const auto& [loB, hiB] : FloorBounds(*zones[j].second))
            near = near || (loA.x < hiB.x + kGap && loB.x < hiA.x + kGap && loA.y < hiB.y + kGap && loB.y < hiA.y + kGap);
        if (near)
          Problem(std::string("the floors of the ") + zones[i].first + " and the " + zones[j].first +
                  " are less than " + Number(kGap) + " apart: the walkable mesh would join them");
      }
    }
  }

  void Backdrops() {
    const LayoutFrame stage{layout_.stage.position, 0};
    for (const LayoutBackdrop& backdrop : layout_.stage.backdrops) {
      glm::vec3 room = backdrop.size;
      // The backdrop's position is the bottom of its room, while FootprintOf wants a centre, hence
      // the lift by half the height: position 0 and height 4 give 0 to 4 in the stage's frame.
      const Footprint area = FootprintOf(stage, backdrop.position + glm::vec3(0.0f, 0.5f * room.y, 0.0f), room);
      for (size_t i = 0; i < layout_.stage.pieces.size(); ++i) {
        const LayoutPiece& piece = layout_.stage.pieces[i];
        if (piece.obstacle && Overlap(area, FootprintOf(stage, piece.center, piece.size, piece.yaw)))
          Problem("stage.pieces[" + std::to_string(i) + "] (" + piece.name + ") stands in the " + backdrop.name +
                  " backdrop");
      }
    }
  }

  void Picture(const std::string& what, const std::string& address) {
    // Without an address table the picture checks are skipped rather than failed.
    if (!addresses_) return;
    const auto entry = addresses_->Resolve(address);
    if (!entry) {
      Problem(what + " names the address '" + address + "', which is not in the address table");
    } else if (entry->kind != "Sprite") {
      Problem(what + " names '" + address + "', which is a " + entry->kind + ", not a Sprite");
    }
  }

  void Themes() {
    std::array<int, kThemeCount> seen{};
    for (size_t i = 0; i < layout_.themes.size(); ++i) {
      const LayoutTheme& t = layout_.themes[i];
      const auto index = static_cast<size_t>(t.theme);
      // Comparing with exactly 2 reports a theme once even if it is listed three times. The
      // ThemePool values serve as indices, so they must run from 0 without gaps up to kThemeCount.
      if (index < seen.size() && ++seen[index] == 2)
        Problem("themes lists " + std::string(EnumName(t.theme)) + " more than once");
      Picture("themes[" + std::to_string(i) + "]", t.sprite);
    }
    for (size_t t = 0; t < seen.size(); ++t)
      if (seen[t] == 0) Problem("themes does not list " + std::string(EnumName(static_cast<ThemePool>(t))));
    Picture("randomThemeImg", layout_.randomThemeImg);
  }

  // ---------------------------------------------------------------- the walkable mesh

  static bool OnFloorOf(const LayoutZone& zone, const glm::vec3& p) {
    // Largest distance in height from a floor's top face; a floor centred at y = -0.05 and 0.1
    // thick has its top at 0.
    constexpr float kHeight = 0.1f;
    for (const LayoutFloor& f : zone.floors) {
      const glm::vec3 c = zone.position + f.center;
      const float top = c.y + 0.5f * f.size.y;
      if (std::abs(p.x - c.x) <= 0.5f * f.size.x && std::abs(p.z - c.z) <= 0.5f * f.size.z &&
          std::abs(p.y - top) <= kHeight)
        return true;
    }
    return false;
  }

  // The point of the mesh standing for `p`, when `p` is on the mesh and on the zone's floor.
  std::optional<glm::vec3> Standing(const platform::NavMesh& mesh, const LayoutZone& zone, const char* zoneName,
                                    const std::string& what, const glm::vec3& p) {
    // How far the mesh may be above or below the place asked about. It can be wider than
    // OnFloorOf's limit because that test is made on the mesh point, not on p.
    constexpr float kHeight = 0.5f;
    const auto q = mesh.NearestPoint(p);
    if (!q || Flat(*q, p) > kOnMeshTolerance || std::abs(q->y - p.y) > kHeight) {
      Problem(what + " (" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) +
              ") is not on the walkable floor");
      return std::nullopt;
    }
    if (!OnFloorOf(zone, *q)) {
      Problem(what + " is not on the " + zoneName + "'s floor");
      return std::nullopt;
    }
    return q;
  }

  void Reach(const platform::NavMesh& mesh, const LayoutZone& zone, const char* zoneName,
             const std::optional<glm::vec3>& from, const char* fromName, const std::string& what, const glm::vec3& p) {
    // If the starting place was itself not found, its problem is already reported, so only p's own
    // standing is checked and no path.
    const auto q = Standing(mesh, zone, zoneName, what, p);
    if (q && from && !mesh.PathExists(*from, *q)) Problem(what + " cannot be reached from " + fromName);
  }

  void Reachability() {
    platform::NavMesh own;
    if (!baked_) {
      // The bake says why it fails in a log line; the problem carries it.
      std::string why;
      // Keeps the last line that is not Info. The lambda holds why by reference, so the sink has
      // to be removed before why goes out of scope.
      const int sink = platform::log::AddSink([&why](platform::log::Level level, std::string_view text) {
        if (level != platform::log::Level::Info) why = text;
      });
      const bool baked = own.Bake(MapNavSource(layout_));
      platform::log::RemoveSink(sink);
      if (!baked) {
        Problem("the walkable mesh does not bake" + (why.empty() ? std::string() : ": " + why) +
                "; no place can be reached");
        return;
      }
    } else if (!baked_->isBaked()) {
      Problem("the walkable mesh does not bake; no place can be reached");
      return;
    }
    const platform::NavMesh& mesh = baked_ ? *baked_ : own;
    const ShopLayout& shop = layout_.shop;
    const LayoutFrame shopFrame = Shop();
    const glm::vec3 init = shop.position + shop.initPos.position;
    const auto start = Standing(mesh, shop, "shop", "shop.initPos", init);
    for (size_t i = 0; i < shop.shelves.size(); ++i) {
      const LayoutFrame frame = shopFrame.Child(shop.shelves[i].position, shop.shelves[i].yaw);
      Reach(mesh, shop, "shop", start, "initPos", ShelfName(layout_, i) + "'s circle",
            frame.Point(layout_.shelf.circle.center));
    }
    for (const auto& [name, salon] : {std::pair{"shop.hairSalon", &shop.hairSalon}, std::pair{"shop.skinSalon", &shop.skinSalon}})
      Reach(mesh, shop, "shop", start, "initPos", std::string(name) + "'s circle",
            shopFrame.Child(salon->position, salon->yaw).Point(salon->circle.center));
    glm::vec3 doorway = shop.door.opening.center;
    // Lowered from the opening's centre to its bottom, where one walks: centre height 1.25 and
    // size 2.5 give 0.
    doorway.y -= 0.5f * shop.door.opening.size.y;
    Reach(mesh, shop, "shop", start, "initPos", "the door's opening", shop.position + doorway);

    // The rivals' areas, along initPos's own axes.
    const glm::quat turn = platform::RotationFromEuler(shop.initPos.rotation);
    const glm::vec3 right = turn * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 forward = turn * glm::vec3(0.0f, 0.0f, 1.0f);
    // Rectangles round initPos: a runs along its right and b along its forward. With initPos
    // unrotated at the origin, a = -9 and b = 6 is the point (-9, 0, 6).
    const struct {
      const char* name;
      float aMin, aMax, bMin, bMax;
    } areas[] = {{"the rivals' starting area", 0, 3, -5, 5}, {"the rivals' wandering area", -9, 3, -6, 6}};
    const std::vector<Footprint> walls = Walls();
    for (const auto& area : areas) {
      // Paths to the four corners alone would not show a wall between them, so the rectangle below
      // is tested against the walls too.
      for (float a : {area.aMin, area.aMax})
        for (float b : {area.bMin, area.bMax})
          Reach(mesh, shop, "shop", start, "initPos",
                std::string(area.name) + " at a = " + Number(a) + ", b = " + Number(b), init + a * right + b * forward);
      // One open floor: a wall inside the area would have the rivals walk round it, or
      // through the door before it opens.
      Footprint rectangle;
      const glm::vec2 corners[] = {{area.aMin, area.bMin}, {area.aMin, area.bMax}, {area.aMax, area.bMax}, {area.aMax, area.bMin}};
      for (size_t i = 0; i < 4; ++i) {
        const glm::vec3 p = init + corners[i].x * right + corners[i].y * forward;
        rectangle.corners[i] = {p.x, p.z};
      }
      // Only the first unit above initPos counts, so a wall that starts higher up does not cross
      // the area.
      rectangle.low = init.y;
      rectangle.high = init.y + 1.0f;
      for (size_t i = 0; i < walls.size(); ++i)
        if (Overlap(rectangle, walls[i]))
          Problem(std::string(area.name) + " around initPos crosses shop.walls[" + std::to_string(i) + "] (" +
                  shop.walls[i].name + ")");
    }

    const StageLayout& stage = layout_.stage;
    // The zones' floors are meant to lie apart, so the stage needs a starting place of its own; so
    // does the ceremony, with its first podium place.
    const auto catwalk = Standing(mesh, stage, "stage", "stage.startCatwalkPos", stage.position + stage.startCatwalkPos);
    Reach(mesh, stage, "stage", catwalk, "startCatwalkPos", "stage.performPos", stage.position + stage.performPos);
    Reach(mesh, stage, "stage", catwalk, "startCatwalkPos", "stage.endCatwalkPos", stage.position + stage.endCatwalkPos);
    for (size_t i = 0; i < stage.waitingPos.size(); ++i) {
      const std::string name = "stage.waitingPos[" + std::to_string(i) + "]";
      Reach(mesh, stage, "stage", catwalk, "startCatwalkPos", name, stage.position + stage.waitingPos[i]);
      // Those who wait stand apart, and apart from the player's own place.
      if (Flat(stage.waitingPos[i], stage.startCatwalkPos) < kWaitingApart)
        Problem(name + " is closer than " + Number(kWaitingApart) + " to stage.startCatwalkPos");
      for (size_t j = 0; j < i; ++j)
        if (Flat(stage.waitingPos[i], stage.waitingPos[j]) < kWaitingApart)
          Problem(name + " is closer than " + Number(kWaitingApart) + " to stage.waitingPos[" + std::to_string(j) + "]");
    }

    const CeremonyLayout& ceremony = layout_.ceremony;
    const auto first = Standing(mesh, ceremony, "ceremony", "ceremony.podium[0]", ceremony.position + ceremony.podium[0].position);
    for (size_t i = 1; i < ceremony.podium.size(); ++i)
      Reach(mesh, ceremony, "ceremony", first, "the first podium place", "ceremony.podium[" + std::to_string(i) + "]",
            ceremony.position + ceremony.podium[i].position);
  }

  const MapLayout& layout_;
  // Null: the sprite addresses are not checked.
  const platform::Assets* addresses_;
  std::vector<std::string>& problems_;
  // Null: Reachability bakes its own mesh.
  const platform::NavMesh* baked_ = nullptr;
};

}  // namespace

std::vector<std::string> ValidateMapLayout(const MapLayout& layout, const platform::Assets* addresses,
                                           const platform::NavMesh* baked) {
  std::vector<std::string> problems;
  Checks(layout, addresses, problems, baked).Run();
  return problems;
}

std::vector<std::string> ValidateMapFile(const std::filesystem::path& assetsFolder) {
  const std::string name(kMapLayoutFile);
  std::string text, error;
  if (platform::ReadTextFile(assetsFolder / kMapLayoutFile, text, error, kMaxLayoutBytes) != platform::JsonFileRead::Read)
    return {name + ": cannot be read" + (error.empty() ? std::string() : " (" + error + ")")};
  MapLayout layout;
  // The reader is given the file's name as its source for errors, so its message is returned as it
  // is; the later problems get the name put in front.
  if (!ReadMapLayout(text, name, layout, error)) return {error};
  const platform::Assets addresses(nullptr, assetsFolder);
  std::vector<std::string> problems = ValidateMapLayout(layout, &addresses);
  for (std::string& p : problems) p = name + ": " + p;
  return problems;
}

}  // namespace game
