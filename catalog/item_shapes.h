#pragma once
// The shapes an item's look can take, read from assets/looks/shapes.json: for each kind, its
// shapes, each a few generated meshes placed relative to the item's attachment point
// (catalog/wear_points.h), with the body standing at rest.
//
//   {"forms": {"torso_form": [PART, ...]},            (part lists shared by several shapes)
//    "shapes": [{"kind": "Hat", "name": "top_hat", "painted": false, "parts": [PART, ...]},
//               {"kind": "Shirt", "name": "painted_top", "painted": true, "form": "torso_form"},
//               {"kind": "Shirt", "name": "tee", "forms": ["short_sleeves"], "parts": [...]}, ...]}
//   PART: {"name": "Crown", "mesh": "cylinder", "size": [x, y, z], "offset": [x, y, z],
//          "rotation": [x, y, z] (Euler degrees), "slot": 0 (the item's material) or 1 (its trim),
//          optional: "taper": 0.7 (renderer.h), "arc": 300 (degrees kept around the part's up,
//          the gap at its front: an open coat), "color": "#RRGGBB" and "gloss": 0.8 (a colour
//          of its own instead of the slot's: a sole, a lens, a pearl), "bone": "UpperArmL" (when
//          worn, the part moves with that bone of the body: a sleeve, a trouser leg)}
// A shape's parts are its forms' (in order) and then its own. A painted shape is worn as a
// material on the body; its parts are then only what a shelf shows.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "catalog/item_types.h"
#include "platform/animation/body_layout.h"

namespace game {

struct ShapePart {
  std::string name;
  std::string mesh;
  glm::vec3 size{1.0f};
  glm::vec3 offset{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees
  int slot = 0;
  float taper = 1.0f;
  float arc = 360.0f;
  std::optional<glm::vec4> color;
  float gloss = -1.0f;  // with a colour of its own; below 0: the renderer's own
  std::optional<platform::BodySegment> bone;
};

struct ItemShape {
  ItemType kind = ItemType::Hat;
  std::string name;
  bool painted = false;
  std::vector<ShapePart> parts;
};

// A list of parts in the PART form above (other content made of parts reads them so too);
// false with the reason in `error` for anything else or an empty list.
bool ShapePartsFromJson(const nlohmann::json& node, std::vector<ShapePart>& out, std::string& error);

class ItemShapes {
 public:
  static constexpr std::string_view kFileName = "shapes.json";

  // Replaces the table with the one in `text` (read through the guarded JSON reader, named
  // `source` in its errors); on a fault the table is left as it was.
  bool Read(std::string_view text, std::string& error, std::string_view source = "the shape table");

  const ItemShape* Find(ItemType kind, std::string_view name) const;
  // The shapes of a kind, in the file's order.
  std::vector<std::string_view> ShapesOf(ItemType kind) const;
  bool IsShapeOf(ItemType kind, std::string_view name) const { return Find(kind, name) != nullptr; }
  size_t size() const { return shapes_.size(); }

 private:
  std::vector<ItemShape> shapes_;
};

}  // namespace game
