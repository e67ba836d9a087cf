#pragma once
// Scene-object templates written as JSON (the built-in asset kind "Prefab"):
//   {"name": "Classroom", "active": true, "tag": "Untagged", "layer": 0,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees, see scene.h), "scale": [x, y, z],
//    "materials": {"wood": MATERIAL, ...},      (root only: materials shared by name)
//    "renderer": {"mesh": "box", "size": [x, y, z], "material": "wood" or MATERIAL},
//    "collider": {"shape": "box", "center": [x, y, z], "size": [x, y, z], "trigger": false,
//                 "static": false}      (or "shape": "sphere" with "radius": r; physics.h)
//    "children": [ ...the same form... ]}
// MATERIAL: {"name": "...", "color": "#RRGGBB", "texture": TEXTURE, "colors": {"_Arc2": "#..."},
//            "floats": {"_Glossiness": 0.5}, "textures": {"_BumpMap": TEXTURE}}
// TEXTURE:  {"name": "...", "address": "...", "pattern": "stripes", "colors": ["#...", ...],
//            "width": 64, "height": 64}
// SPRITE:   {"name": "...", "tint": "#RRGGBB", "texture": TEXTURE}   (the built-in kind "Sprite")
// Every key may be left out. Include from .cpp files only.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/material.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"

namespace platform {

// A template (no engine) from JSON text, read through the guarded JSON reader (`source`
// names it in errors); nullptr with the reason in `error`. The reader's depth limit bounds
// the recursion over "children".
std::unique_ptr<SceneObject> ReadPrefab(std::string_view text, std::string& error,
                                        std::string_view source = "the prefab");
std::unique_ptr<SceneObject> PrefabFromJson(const nlohmann::json& node, std::string& error);

std::shared_ptr<Material> MaterialFromJson(const nlohmann::json& node, std::string& error);
std::shared_ptr<Texture> TextureFromJson(const nlohmann::json& node, std::string& error);
std::shared_ptr<Sprite> SpriteFromJson(const nlohmann::json& node, std::string& error);
// A number that a float holds (finite, within its range); a larger one is refused rather
// than read as infinity.
bool FloatFromJson(const nlohmann::json& node, float& out);
// Three such numbers.
bool Vec3FromJson(const nlohmann::json& node, glm::vec3& out);

// The forms above, written back (keys left out where they hold their defaults).
nlohmann::ordered_json MaterialToJson(const Material& material);
nlohmann::ordered_json TextureToJson(const Texture& texture);
nlohmann::ordered_json SpriteToJson(const Sprite& sprite);

}  // namespace platform
