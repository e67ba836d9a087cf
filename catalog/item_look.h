#pragma once
// The look of a catalog item: a small record (shape, colours, size, how it is worn, its
// material, the hair texture, the shoe pair) kept in assets/looks/<kind>.json, from which
// the asset decoders build the item's two scene-object templates: the wearable one (its
// root carries an Item) and the display one put on a shelf. The window build turns each
// part's Renderer (a generated mesh with a material) into something drawn.
//
//   {"kind": "Hat", "looks": [
//     {"name": "Hat3", "type": "Hat3", "itemId": 721, "typeGroup": 2, "wearType": "ModelType",
//      "shape": "top_hat", "colors": ["#1B1B1F", "#C8102E"], "size": 1.0,
//      "material": MATERIAL, "hairTexture": TEXTURE, "pair": {"left": "Left", "right": "Right", "spacing": 0.18}},
//     ...]}
// `name` is the template's name and what an address entry names; it is the type member,
// except for extra templates such as "Hair2Sample". `hairTexture` is for hair, `pair` for
// shoes (whose wearable template is root / Pair / {Left, Right}).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "catalog/item_shapes.h"
#include "catalog/item_types.h"
#include "platform/engine/material.h"
#include "platform/engine/scene.h"

namespace game {

struct ItemLook {
  std::string name;
  std::string type;  // the type member of the look's kind
  int32_t itemId = 0;
  int32_t typeGroup = 0;
  WearType wearType = WearType::ModelType;
  std::string shape;
  glm::vec4 primary{1.0f};
  glm::vec4 secondary{1.0f};
  float size = 1.0f;
  std::shared_ptr<platform::Material> material;    // the item's own: its Item.mate and its main parts
  std::shared_ptr<platform::Texture> hairTexture;  // hair only
  struct Pair {
    std::string left = "Left";
    std::string right = "Right";
    float spacing = 0.18f;
  };
  std::optional<Pair> pair;  // shoes only
};

struct ItemLookFile {
  ItemType kind = ItemType::Hat;
  std::vector<ItemLook> looks;
  const ItemLook* Find(std::string_view name) const;
};

// Through the guarded JSON reader; `source` (the file) names the text in its errors.
bool LooksFromText(std::string_view text, ItemLookFile& out, std::string& error,
                   std::string_view source = "the looks");
std::string LooksToText(const ItemLookFile& file);

// One part of a shape as a scene object: its generated mesh at `scale`, with `main` (slot 0)
// or `second` (slot 1) as its material.
std::unique_ptr<platform::SceneObject> BuildShapePart(const ShapePart& part, float scale,
                                                      const std::shared_ptr<platform::Material>& main,
                                                      const std::shared_ptr<platform::Material>& second);

// The wearable template: root named after the look, carrying the Item (and an Animator for
// rigged items); the parts of its shape below it, or the shoe pair. Material items have no parts.
std::unique_ptr<platform::SceneObject> BuildWearable(ItemType kind, const ItemLook& look, const ItemShapes& shapes,
                                                     std::string& error);
// The display template: the parts as a shelf shows them (material items on a form), under a
// child "Fit" that grows or shrinks them to fill kDisplayRoom, centred kDisplayRise above the
// root and turned by kDisplayTurn degrees, so a ring and a gown read alike from the aisle.
inline constexpr glm::vec3 kDisplayRoom{1.2f, 0.72f, 0.5f};  // nearly the shelf's width: read from the aisle
inline constexpr float kDisplayRise = 0.06f;
inline constexpr float kDisplayTurn = 20.0f;
std::unique_ptr<platform::SceneObject> BuildDisplay(ItemType kind, const ItemLook& look, const ItemShapes& shapes,
                                                    std::string& error);

}  // namespace game
