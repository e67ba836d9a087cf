#pragma once
// The look of a worn effect: a small record kept in assets/styles/effects.json, from which
// the asset decoder builds the effect's template (its root carries a PlayerEffect, its
// parts are generated meshes, as an item's are).
//
//   {"effects": [
//     {"name": "AngelHalo", "isTop": true, "picture": "halo", "colors": ["#FFD23F", "#FFF4C2"],
//      "size": 1.0, "material": MATERIAL, "parts": [PART, ...]},
//     ...]}
// `isTop` hangs it over the head (else behind the back); `picture` is the thing its icon
// shows ("icon:<picture>"); `colors` are the main and the trim colour (parts of slot 0 and
// 1, as in item_shapes.h), `material` (optional) the main parts' own material; PART is
// the part form of item_shapes.h.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "catalog/item_shapes.h"
#include "platform/engine/material.h"
#include "platform/engine/scene.h"

namespace game {

struct EffectLook {
  std::string name;
  bool isTop = false;
  std::string picture;
  glm::vec4 primary{1.0f};
  glm::vec4 secondary{1.0f};
  float size = 1.0f;
  std::shared_ptr<platform::Material> material;
  std::vector<ShapePart> parts;
};

struct EffectLookFile {
  std::vector<EffectLook> effects;
  const EffectLook* Find(std::string_view name) const;
};

// Through the guarded JSON reader; `source` (the file) names the text in its errors. Names
// are unique.
bool EffectLooksFromText(std::string_view text, EffectLookFile& out, std::string& error,
                         std::string_view source = "the effect looks");

// The template: a root named after the look carrying its PlayerEffect, the parts below it.
std::unique_ptr<platform::SceneObject> BuildEffect(const EffectLook& look);

}  // namespace game
