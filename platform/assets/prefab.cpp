/*
 * Builds scene objects, materials, textures and sprites from JSON, and writes the last three back.
 * ReadPrefab parses the text, and PrefabFromJson first collects the shared materials and then lets
 * ReadObject build the tree from the root down. The readers share one convention: a missing key
 * keeps the default, while a wrong value puts a reason in error and makes the whole read fail. The
 * writers leave out most values that equal a default, so they depend on the defaults of the types
 * they write.
 */
#include "platform/assets/prefab.h"

#include <cmath>
#include <limits>
#include <map>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/renderer.h"
#include "platform/physics/physics.h"
#include "platform/system/json_reader.h"

namespace platform {
namespace {

using Json = nlohmann::json;
using MaterialTable = std::map<std::string, std::shared_ptr<Material>, std::less<>>;

// Its constant false lets a reader set the reason and give up in one return statement.
bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

bool ReadColor(const Json& node, glm::vec4& out, std::string& error) {
  if (node.is_string() && ParseHtmlColor(node.get<std::string>(), out)) return true;
  // A short text is shown; anything else only by its type (it may be large).
  const bool shortText = node.is_string() && node.get_ref<const std::string&>().size() <= 32;
  // The number 42 is reported as "a number", a list as "an array", and a text longer than 32 bytes
  // as "a string".
  const std::string type = node.type_name();
  const char* article = type == "array" || type == "object" ? "an " : "a ";
  return Fail(error, std::string("a colour is not \"#RRGGBB\": ") + (shortText ? node.dump() : article + type));
}

// True means "nothing wrong", not "found": with the key missing, out keeps what the caller put
// there. A null value is present and therefore an error.
bool ReadString(const Json& node, const char* key, std::string& out, std::string& error) {
  auto it = node.find(key);
  if (it == node.end()) return true;
  if (!it->is_string()) return Fail(error, std::string("\"") + key + "\" is not a text");
  out = it->get<std::string>();
  return true;
}

// Works like ReadString; 0 and 1 are refused, as only the JSON values true and false count.
bool ReadFlag(const Json& node, const char* key, bool& out, std::string& error) {
  auto it = node.find(key);
  if (it == node.end()) return true;
  if (!it->is_boolean()) return Fail(error, std::string("\"") + key + "\" is not true or false");
  out = it->get<bool>();
  return true;
}

// The component is added before its values are checked. A failure thus leaves a half-read collider
// on the object, which ReadObject then discards together with the object.
bool ReadCollider(const Json& node, SceneObject& object, std::string& error) {
  if (!node.is_object()) return Fail(error, "\"collider\" of '" + object.name + "' is not an object");
  std::string shape = "box";
  if (!ReadString(node, "shape", shape, error)) return false;
  Collider* collider = nullptr;
  // Points at the centre of whichever shape was made, so that the code after the branches reads
  // "center" once for both.
  glm::vec3* center = nullptr;
  if (shape == "box") {
    auto* box = object.AddComponent<BoxCollider>();
    if (auto it = node.find("size"); it != node.end() && !Vec3FromJson(*it, box->size))
      return Fail(error, "\"size\" of the collider of '" + object.name + "' is not three numbers");
    collider = box;
    center = &box->center;
  } else if (shape == "sphere") {
    auto* sphere = object.AddComponent<SphereCollider>();
    if (auto it = node.find("radius"); it != node.end()) {
      if (!it->is_number()) return Fail(error, "\"radius\" of the collider of '" + object.name + "' is not a number");
      sphere->radius = it->get<float>();
    }
    collider = sphere;
    center = &sphere->center;
  } else {
    // A misspelt shape fails the prefab rather than leaving the object without a collider; a
    // missing one means "box".
    return Fail(error, "the collider of '" + object.name + "' has an unknown shape");
  }
  if (auto it = node.find("center"); it != node.end() && !Vec3FromJson(*it, *center))
    return Fail(error, "\"center\" of the collider of '" + object.name + "' is not three numbers");
  bool isStatic = false;
  if (!ReadFlag(node, "trigger", collider->isTrigger, error) || !ReadFlag(node, "static", isStatic, error)) return false;
  collider->SetStatic(isStatic);
  return true;
}

// Calls itself for each child. The first error returns nullptr through every level, and the
// unique_ptrs drop whatever was built so far, so the caller gets a full tree or nothing.
std::unique_ptr<SceneObject> ReadObject(const Json& node, const MaterialTable& materials, std::string& error) {
  if (!node.is_object()) {
    error = "an object is not a JSON object";
    return nullptr;
  }
  auto object = std::make_unique<SceneObject>("Object");
  if (!ReadString(node, "name", object->name, error) || !ReadString(node, "tag", object->tag, error)) return nullptr;
  if (auto it = node.find("layer"); it != node.end()) {
    // A number written with a fraction is refused even when it is whole: 3 passes, 3.0 does not.
    if (!it->is_number_integer()) {
      error = "\"layer\" is not a whole number";
      return nullptr;
    }
    object->layer = it->get<int>();
  }
  if (auto it = node.find("active"); it != node.end()) {
    if (!it->is_boolean()) {
      error = "\"active\" is not true or false";
      return nullptr;
    }
    object->SetActive(it->get<bool>());
  }
  // Pairs each key with the field it fills, so both share one check and one error text.
  const std::pair<const char*, glm::vec3*> vectors[] = {{"position", &object->transform.localPosition},
                                                        {"scale", &object->transform.localScale}};
  for (auto [key, target] : vectors) {
    if (auto it = node.find(key); it != node.end() && !Vec3FromJson(*it, *target)) {
      error = std::string("\"") + key + "\" of '" + object->name + "' is not three numbers";
      return nullptr;
    }
  }
  if (auto it = node.find("rotation"); it != node.end()) {
    glm::vec3 euler;
    if (!Vec3FromJson(*it, euler)) {
      error = "\"rotation\" of '" + object->name + "' is not three numbers";
      return nullptr;
    }
    object->transform.localRotation = RotationFromEuler(euler);
  }
  if (auto it = node.find("renderer"); it != node.end()) {
    if (!it->is_object()) {
      error = "\"renderer\" of '" + object->name + "' is not an object";
      return nullptr;
    }
    auto* renderer = object->AddComponent<Renderer>();
    if (!ReadString(*it, "mesh", renderer->mesh, error)) return nullptr;
    if (auto size = it->find("size"); size != it->end() && !Vec3FromJson(*size, renderer->size)) {
      error = "\"size\" of '" + object->name + "' is not three numbers";
      return nullptr;
    }
    if (auto mat = it->find("material"); mat != it->end()) {
      // A text is a key into the prefab's materials, and all objects naming it share one Material,
      // so changing it through one renderer shows on the others. An object written in place makes
      // a material of its own.
      if (mat->is_string()) {
        auto found = materials.find(mat->get<std::string>());
        if (found == materials.end()) {
          error = "'" + object->name + "' names the unknown material '" + mat->get<std::string>() + "'";
          return nullptr;
        }
        renderer->material = found->second;
      } else {
        renderer->material = MaterialFromJson(*mat, error);
        if (!renderer->material) return nullptr;
      }
    }
  }
  if (auto it = node.find("collider"); it != node.end() && !ReadCollider(*it, *object, error)) return nullptr;
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) {
      error = "\"children\" of '" + object->name + "' is not a list";
      return nullptr;
    }
    // Children are attached in list order, each one complete with its own subtree, and ownership
    // passes to the parent.
    for (const Json& child : *it) {
      auto built = ReadObject(child, materials, error);
      if (!built) return nullptr;
      object->AddChild(std::move(built));
    }
  }
  return object;
}

}  // namespace

// Takes whole numbers too, but refuses what a float cannot hold: 1e39 is a valid double above the
// float limit of about 3.4e38, and converting it would be undefined. On failure out is untouched.
bool FloatFromJson(const Json& node, float& out) {
  if (!node.is_number()) return false;
  const double value = node.get<double>();
  const double limit = std::numeric_limits<float>::max();
  if (!std::isfinite(value) || value > limit || value < -limit) return false;
  out = static_cast<float>(value);
  return true;
}

bool Vec3FromJson(const Json& node, glm::vec3& out) {
  if (!node.is_array() || node.size() != 3) return false;
  // Read into a local first, so that a bad third number does not leave out with two new values and
  // an old one.
  glm::vec3 read;
  for (int i = 0; i < 3; ++i)
    if (!FloatFromJson(node[static_cast<size_t>(i)], read[i])) return false;
  out = read;
  return true;
}

std::shared_ptr<Texture> TextureFromJson(const Json& node, std::string& error) {
  if (!node.is_object()) {
    error = "a texture is not a JSON object";
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  if (!ReadString(node, "name", texture->name, error) || !ReadString(node, "address", texture->address, error) ||
      !ReadString(node, "pattern", texture->pattern, error))
    return nullptr;
  if (auto it = node.find("colors"); it != node.end()) {
    if (!it->is_array()) {
      error = "\"colors\" of a texture is not a list";
      return nullptr;
    }
    for (const Json& c : *it) {
      glm::vec4 color;
      if (!ReadColor(c, color, error)) return nullptr;
      texture->colors.push_back(color);
    }
  }
  // One loop serves both sizes. 0, -4 and 64.0 are refused; a missing key leaves the size the
  // Texture was made with.
  for (auto [key, target] : {std::pair{"width", &texture->width}, std::pair{"height", &texture->height}}) {
    if (auto it = node.find(key); it != node.end()) {
      if (!it->is_number_integer() || it->get<int>() <= 0) {
        error = std::string("\"") + key + "\" of a texture is not a positive whole number";
        return nullptr;
      }
      *target = it->get<int>();
    }
  }
  return texture;
}

std::shared_ptr<Sprite> SpriteFromJson(const Json& node, std::string& error) {
  if (!node.is_object()) {
    error = "a sprite is not a JSON object";
    return nullptr;
  }
  // Stricter than the other readers here, which ignore keys they do not know: a misspelt "tnit"
  // fails the sprite instead of silently leaving it untinted.
  for (const auto& [key, value] : node.items()) {
    if (key != "name" && key != "tint" && key != "texture") {
      error = "a sprite has the unknown key \"" + key + "\"";
      return nullptr;
    }
  }
  auto sprite = std::make_shared<Sprite>();
  if (!ReadString(node, "name", sprite->name, error)) return nullptr;
  if (auto it = node.find("tint"); it != node.end() && !ReadColor(*it, sprite->tint, error)) return nullptr;
  if (auto it = node.find("texture"); it != node.end()) {
    sprite->texture = TextureFromJson(*it, error);
    if (!sprite->texture) return nullptr;
  }
  return sprite;
}

// "color" and "texture" go to the main colour and texture, while "colors", "floats" and "textures"
// are maps whose keys are passed on as property names.
std::shared_ptr<Material> MaterialFromJson(const Json& node, std::string& error) {
  if (!node.is_object()) {
    error = "a material is not a JSON object";
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  if (!ReadString(node, "name", material->name, error) || !ReadString(node, "shader", material->shader, error))
    return nullptr;
  if (auto it = node.find("color"); it != node.end()) {
    glm::vec4 color;
    if (!ReadColor(*it, color, error)) return nullptr;
    material->setColor(color);
  }
  if (auto it = node.find("texture"); it != node.end()) {
    auto texture = TextureFromJson(*it, error);
    if (!texture) return nullptr;
    material->setMainTexture(std::move(texture));
  }
  if (auto it = node.find("colors"); it != node.end()) {
    if (!it->is_object()) {
      error = "\"colors\" of a material is not an object";
      return nullptr;
    }
    for (const auto& [key, value] : it->items()) {
      glm::vec4 color;
      if (!ReadColor(value, color, error)) return nullptr;
      material->SetColor(key, color);
    }
  }
  if (auto it = node.find("floats"); it != node.end()) {
    if (!it->is_object()) {
      error = "\"floats\" of a material is not an object";
      return nullptr;
    }
    for (const auto& [key, value] : it->items()) {
      // Goes through FloatFromJson, so a value beyond the float range is reported by its key
      // instead of being stored as something else.
      float number = 0;
      if (!FloatFromJson(value, number)) {
        error = "the material float \"" + key + "\" is not a number a float holds";
        return nullptr;
      }
      material->SetFloat(key, number);
    }
  }
  if (auto it = node.find("textures"); it != node.end()) {
    if (!it->is_object()) {
      error = "\"textures\" of a material is not an object";
      return nullptr;
    }
    for (const auto& [key, value] : it->items()) {
      auto texture = TextureFromJson(value, error);
      if (!texture) return nullptr;
      material->SetTexture(key, std::move(texture));
    }
  }
  return material;
}

std::unique_ptr<SceneObject> PrefabFromJson(const Json& node, std::string& error) {
  MaterialTable materials;
  // A root that is not an object skips this part and is reported by ReadObject, so the check is
  // made in one place.
  if (node.is_object()) {
    if (auto it = node.find("materials"); it != node.end()) {
      if (!it->is_object()) {
        error = "\"materials\" is not an object";
        return nullptr;
      }
      // The materials have to be read before the tree, because ReadObject looks names up while
      // building. The table ends with this call; a material that no renderer took goes with it.
      for (const auto& [key, value] : it->items()) {
        auto material = MaterialFromJson(value, error);
        if (!material) return nullptr;
        // The key only fills in a missing name. Lookups use the key in any case: with "red":
        // {"name": "Crimson"}, renderers must say "red".
        if (material->name.empty()) material->name = key;
        materials.emplace(key, std::move(material));
      }
    }
  }
  return ReadObject(node, materials, error);
}

// The ordered JSON type keeps keys in the order they are added, so equal textures give the same
// text.
nlohmann::ordered_json TextureToJson(const Texture& texture) {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  if (!texture.name.empty()) node["name"] = texture.name;
  if (!texture.address.empty()) node["address"] = texture.address;
  if (!texture.pattern.empty()) node["pattern"] = texture.pattern;
  if (!texture.colors.empty()) {
    // This reference is good only until another key is added to node: ordered_json keeps its
    // members in a vector, which may move them.
    auto& colors = node["colors"] = nlohmann::ordered_json::array();
    for (const glm::vec4& c : texture.colors) colors.push_back(ToHtmlColor(c));
  }
  // A size of 64 is left out, and TextureFromJson then keeps the Texture's own default. The two
  // must agree, or a written texture reads back with another size.
  if (texture.width != 64) node["width"] = texture.width;
  if (texture.height != 64) node["height"] = texture.height;
  return node;
}

nlohmann::ordered_json SpriteToJson(const Sprite& sprite) {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["name"] = sprite.name;
  // Plain white is the tint that is not written, so it has to remain the default of Sprite; the
  // name is written even when empty.
  if (sprite.tint != glm::vec4(1.0f)) node["tint"] = ToHtmlColor(sprite.tint);
  if (sprite.texture) node["texture"] = TextureToJson(*sprite.texture);
  return node;
}

nlohmann::ordered_json MaterialToJson(const Material& material) {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  if (!material.name.empty()) node["name"] = material.name;
  // The same rule holds for the shader: "Standard" is left out and comes back only as the default
  // of Material.
  if (material.shader != "Standard") node["shader"] = material.shader;
  if (material.HasColor(Material::kColor)) node["color"] = ToHtmlColor(material.color());
  if (auto texture = material.mainTexture()) node["texture"] = TextureToJson(*texture);
  nlohmann::ordered_json colors = nlohmann::ordered_json::object();
  // The main colour already stands under "color"; repeating it here would give the file two places
  // for one value.
  for (const auto& [key, value] : material.colors())
    if (key != Material::kColor) colors[key] = ToHtmlColor(value);
  if (!colors.empty()) node["colors"] = std::move(colors);
  nlohmann::ordered_json floats = nlohmann::ordered_json::object();
  for (const auto& [key, value] : material.floats()) floats[key] = value;
  if (!floats.empty()) node["floats"] = std::move(floats);
  nlohmann::ordered_json textures = nlohmann::ordered_json::object();
  // Leaves out the main texture, written above as "texture", and empty slots, which have nothing
  // to write and must not be dereferenced.
  for (const auto& [key, value] : material.textures())
    if (key != Material::kMainTex && value) textures[key] = TextureToJson(*value);
  if (!textures.empty()) node["textures"] = std::move(textures);
  return node;
}

// Parsing and building fail the same way, with nullptr and a reason in error, so callers need only
// one check.
std::unique_ptr<SceneObject> ReadPrefab(std::string_view text, std::string& error, std::string_view source) {
  Json node;
  if (!ReadJson(text, source, node, error)) return nullptr;
  return PrefabFromJson(node, error);
}

}  // namespace platform
