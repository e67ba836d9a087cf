/*
 * Converts a MapLayout from JSON text and back. Reading parses the text under a size limit, then
 * walks the tree with a Reader that carries the path of the current field; the first refusal
 * leaves one message and ends the walk. Materials are read before everything else, because later
 * parts may name only materials already in that table. The result grows in a local layout and
 * reaches the caller only when all of it was accepted. Writing builds a tree with the same keys
 * and breaks it into lines by width. The reader refuses both missing and unknown keys, so a key
 * has to change on both sides together.
 */
#include "show/map_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalog/content_rules.h"
#include "platform/assets/prefab.h"
#include "platform/system/json_reader.h"

namespace game {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The mesh names a piece may use; ReadPiece refuses others, so a misspelt mesh is reported with
// its path instead of reaching the renderer.
constexpr std::string_view kMeshes[] = {"box", "sphere", "cylinder", "cone", "capsule", "torus", "disc", "quad"};
constexpr size_t kMaxNameLength = 64;
constexpr size_t kMaxTextLength = 64;
constexpr size_t kMaxAddressLength = 256;
// Two full turns either way. It bounds the single yaws and also each component of a rotation.
constexpr float kMaxYaw = 720.0f;
constexpr float kMaxMaterialFloat = 1.0e6f;

// A name from the file, quoted in a message only when it is plain printable text.
std::string Quoted(std::string_view name) {
  // A name over 64 bytes, or one holding quotes, backslashes, control or non-ASCII characters, is
  // replaced by a fixed phrase, so a strange key cannot garble the message.
  const bool plain = name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), [](char c) {
                       return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
                     });
  return plain ? "\"" + std::string(name) + "\"" : "(a name with unusual characters)";
}

// Walks the JSON value with the path of each field, so every refusal names the field.
class Reader {
 public:
  // Keeps a view of the source name and a reference to the error text, so both must outlive the
  // reader. Until SetMaterials is called, material names are refused.
  Reader(std::string_view source, std::string& error) : source_(source), error_(error) {}

  // Returns false so that callers can report and leave in one statement. A message reads, for
  // example, "map.json: shop.door.opening.yaw is outside -720 .. 720". It overwrites earlier text,
  // so callers must stop at the first failure.
  bool Fail(const std::string& path, std::string_view what) {
    error_ = std::string(source_) + ": " + path + " " + std::string(what);
    return false;
  }

  // An empty path stands for the root, so a top-level field is reported as "themes" and not
  // ".themes".
  static std::string At(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
  }
  static std::string At(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

  // An object that holds every key of `required`, and no key outside `required` and `optional`.
  bool Object(const Json& node, const std::string& path, const std::vector<std::string_view>& required,
              const std::vector<std::string_view>& optional = {}) {
    // Run this before reading fields: the other methods use node.at(key), which throws when the
    // key is absent. Once it returns true the required keys are known to exist, while optional
    // ones still need a contains test.
    if (!node.is_object()) return Fail(path, "is not an object");
    for (std::string_view key : required)
      if (!node.contains(key)) return Fail(At(path, key), "is missing");
    // Json keeps its keys sorted, so when several are unknown the one named is the first in sorted
    // order and not the first in the file.
    for (const auto& [key, value] : node.items()) {
      bool known = false;
      for (std::string_view k : required) known = known || k == key;
      for (std::string_view k : optional) known = known || k == key;
      if (!known) return Fail(path, "has the unknown key " + Quoted(key));
    }
    return true;
  }

  bool Number(const Json& value, const std::string& path, float low, float high, float& out) {
    if (!value.is_number()) return Fail(path, "is not a number");
    // Tested as a double, before narrowing, so a value too large for a float is refused and not
    // converted. Both limits are allowed values.
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < low || v > high)
      return Fail(path, "is outside " + Range(low, high));
    out = static_cast<float>(v);
    return true;
  }

  bool Vec3(const Json& value, const std::string& path, float low, float high, glm::vec3& out) {
    if (!value.is_array() || value.size() != 3) return Fail(path, "is not three numbers");
    // Collected in a local vector, so `out` changes only when all three numbers are accepted.
    glm::vec3 v;
    for (int i = 0; i < 3; ++i)
      if (!Number(value[static_cast<size_t>(i)], At(path, static_cast<size_t>(i)), low, high, v[i])) return false;
    out = v;
    return true;
  }
  bool Point(const Json& node, const std::string& path, std::string_view key, glm::vec3& out) {
    return Vec3(node.at(key), At(path, key), -kMaxCoordinate, kMaxCoordinate, out);
  }
  bool Size(const Json& node, const std::string& path, std::string_view key, glm::vec3& out) {
    if (!Vec3(node.at(key), At(path, key), 0.0f, kMaxSize, out)) return false;
    // The range above lets 0 through, and this refuses it. It tests the stored floats, so a tiny
    // number such as 1e-60, which passes the range but becomes 0 as a float, is refused too.
    if (out.x <= 0 || out.y <= 0 || out.z <= 0) return Fail(At(path, key), "is not positive");
    return true;
  }
  // The one-number form of Size, with the same two steps. `out` may already be changed when it
  // refuses, which does no harm because ReadMapLayout drops the whole layout then.
  bool Length(const Json& node, const std::string& path, std::string_view key, float& out) {
    if (!Number(node.at(key), At(path, key), 0.0f, kMaxSize, out)) return false;
    if (out <= 0) return Fail(At(path, key), "is not positive");
    return true;
  }
  bool Yaw(const Json& node, const std::string& path, std::string_view key, float& out) {
    return Number(node.at(key), At(path, key), -kMaxYaw, kMaxYaw, out);
  }
  bool OptionalYaw(const Json& node, const std::string& path, float& out) {
    // Set before the test, so a missing key gives 0 and counts as success.
    out = 0;
    return !node.contains("yaw") || Yaw(node, path, "yaw", out);
  }

  // The length is counted in bytes, so accented or other multi-byte characters use up more of the
  // limit. An empty text is refused, which is why the writer leaves out optional texts that are
  // empty.
  bool Text(const Json& node, const std::string& path, std::string_view key, size_t maxLength, std::string& out) {
    const Json& value = node.at(key);
    if (!value.is_string()) return Fail(At(path, key), "is not a text");
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty()) return Fail(At(path, key), "is empty");
    if (text.size() > maxLength) return Fail(At(path, key), "is longer than " + std::to_string(maxLength));
    // The cast matters where char is signed: bytes of UTF-8 characters would be negative there and
    // would be taken for control characters.
    for (char c : text)
      if (static_cast<unsigned char>(c) < 0x20) return Fail(At(path, key), "holds a control character");
    out = text;
    return true;
  }
  bool Name(const Json& node, const std::string& path, std::string& out) {
    return Text(node, path, "name", kMaxNameLength, out);
  }

  // Takes only true or false; 0 and 1 are refused.
  bool Flag(const Json& node, const std::string& path, std::string_view key, bool& out) {
    const Json& value = node.at(key);
    if (!value.is_boolean()) return Fail(At(path, key), "is not true or false");
    out = value.get<bool>();
    return true;
  }

  bool Color(const Json& node, const std::string& path, std::string_view key, glm::vec4& out) {
    const Json& value = node.at(key);
    glm::vec4 color;
    // The type is tested first, because get_ref throws when the value is not a string.
    if (!value.is_string() || !platform::ParseHtmlColor(value.get_ref<const std::string&>(), color))
      return Fail(At(path, key), "is not a colour \"#RRGGBB\"");
    out = color;
    return true;
  }

  bool Material(const Json& node, const std::string& path, std::string_view key, std::string& out) {
    std::string name;
    if (!Text(node, path, key, kMaxNameLength, name)) return false;
    // Resolving names here means a finished layout has no dangling material name: a typing mistake
    // is refused with its path and does not turn into a default look in the scene.
    if (!materials_ || !materials_->count(name))
      return Fail(At(path, key), "names the unknown material " + Quoted(name));
    out = std::move(name);
    return true;
  }

  // Hands out a pointer into the parsed tree without copying, so it is valid only while that tree
  // lives. An empty list is accepted; callers that need an exact count test it themselves.
  bool List(const Json& node, const std::string& path, std::string_view key, const Json*& out) {
    const Json& value = node.at(key);
    if (!value.is_array()) return Fail(At(path, key), "is not a list");
    if (value.size() > kMaxEntries) return Fail(At(path, key), "holds more than " + std::to_string(kMaxEntries) + " entries");
    out = &value;
    return true;
  }

  // Keeps only the pointer, so the table must stay where it is while the reader is in use.
  // ReadMapLayout moves the layout away only after the last read.
  void SetMaterials(const decltype(MapLayout::materials)* materials) { materials_ = materials; }

 private:
  static std::string Range(float low, float high) {
    auto text = [](float v) {
      std::string s = std::to_string(v);
      // to_string gives six decimals. Cutting the zeros from the end stops at the point, so
      // "720.000000" becomes "720." and then "720", and the zero before the point survives.
      s.erase(s.find_last_not_of('0') + 1);
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    };
    return text(low) + " .. " + text(high);
  }

  std::string_view source_;
  std::string& error_;
  const decltype(MapLayout::materials)* materials_ = nullptr;
};

// ---------------------------------------------------------------- the parts

// A box in the frame of the object that carries it; only a box that stands on its own (the
// door's opening) may be turned, since a collider turns with its object.
bool ReadBox(Reader& r, const Json& node, const std::string& path, LayoutBox& out, bool turnable = false) {
  // For a box that may not turn, "yaw" is missing from the allowed keys, so a file that has it is
  // refused as an unknown key. OptionalYaw below then finds none and stores 0.
  if (turnable ? !r.Object(node, path, {"center", "size"}, {"yaw"}) : !r.Object(node, path, {"center", "size"}))
    return false;
  return r.Point(node, path, "center", out.center) && r.Size(node, path, "size", out.size) &&
         r.OptionalYaw(node, path, out.yaw);
}

bool ReadPiece(Reader& r, const Json& node, const std::string& path, LayoutPiece& out) {
  // Yaw and obstacle are required here, so a piece has to state both even when they are 0 and
  // false.
  if (!r.Object(node, path, {"name", "mesh", "center", "size", "yaw", "material", "obstacle"}) ||
      !r.Name(node, path, out.name) || !r.Text(node, path, "mesh", kMaxNameLength, out.mesh))
    return false;
  if (std::find(std::begin(kMeshes), std::end(kMeshes), out.mesh) == std::end(kMeshes))
    return r.Fail(Reader::At(path, "mesh"), "is not one of the renderer's meshes");
  return r.Point(node, path, "center", out.center) && r.Size(node, path, "size", out.size) &&
         r.Yaw(node, path, "yaw", out.yaw) && r.Material(node, path, "material", out.material) &&
         r.Flag(node, path, "obstacle", out.obstacle);
}

bool ReadPieces(Reader& r, const Json& node, const std::string& path, std::string_view key,
                std::vector<LayoutPiece>& out) {
  const Json* list = nullptr;
  if (!r.List(node, path, key, list)) return false;
  // Cleared first, so the result is the file's list alone. Entries are added in file order, each
  // checked under a path such as "stage.pieces[3]".
  out.clear();
  for (size_t i = 0; i < list->size(); ++i) {
    LayoutPiece piece;
    if (!ReadPiece(r, (*list)[i], Reader::At(Reader::At(path, key), i), piece)) return false;
    out.push_back(std::move(piece));
  }
  return true;
}

bool ReadCircle(Reader& r, const Json& node, const std::string& path, LayoutCircle& out) {
  return r.Object(node, path, {"center", "radius"}) && r.Point(node, path, "center", out.center) &&
         r.Length(node, path, "radius", out.radius);
}

bool ReadMark(Reader& r, const Json& node, const std::string& path, LayoutMark& out) {
  // An absent picture leaves the text empty, and BuildShelf takes an empty one to mean a plain
  // coloured disc for the ad icon.
  return r.Object(node, path, {"position", "size", "color"}, {"picture"}) && r.Point(node, path, "position", out.position) &&
         r.Length(node, path, "size", out.size) && r.Color(node, path, "color", out.color) &&
         (!node.contains("picture") || r.Text(node, path, "picture", kMaxNameLength, out.picture));
}

bool ReadPlace(Reader& r, const Json& node, const std::string& path, LayoutPlace& out) {
  return r.Object(node, path, {"position", "rotation"}) && r.Point(node, path, "position", out.position) &&
         r.Vec3(node.at("rotation"), Reader::At(path, "rotation"), -kMaxYaw, kMaxYaw, out.rotation);
}

// Does not test the object's keys itself, because the cabin and the salons allow different sets.
// The caller must have run Object with "position", "yaw" and "pieces" among the required keys.
bool ReadSpot(Reader& r, const Json& node, const std::string& path, LayoutSpot& out) {
  return r.Point(node, path, "position", out.position) && r.Yaw(node, path, "yaw", out.yaw) &&
         ReadPieces(r, node, path, "pieces", out.pieces);
}

bool ReadSalon(Reader& r, const Json& node, const std::string& path, LayoutSalon& out) {
  // The && chain depends on its order: Object comes first, so the later node.at calls find their
  // keys. The list includes the three keys that ReadSpot reads.
  return r.Object(node, path, {"position", "yaw", "pieces", "trigger", "circle", "ring", "base", "deco"}) &&
         ReadSpot(r, node, path, out) && ReadBox(r, node.at("trigger"), Reader::At(path, "trigger"), out.trigger) &&
         ReadCircle(r, node.at("circle"), Reader::At(path, "circle"), out.circle) &&
         r.Material(node, path, "ring", out.ring) && r.Material(node, path, "base", out.base) &&
         ReadPiece(r, node.at("deco"), Reader::At(path, "deco"), out.deco);
}

bool ReadShelfModel(Reader& r, const Json& node, const std::string& path, LayoutShelfModel& out) {
  // This one model is shared by the shop's shelves, which add only their list, place and optional
  // trim. As in ReadSalon, the key test has to stay first in the chain.
  return r.Object(node, path,
                  {"body", "trim", "pieces", "itemHold", "circle", "trigger", "ring", "whiteCircle", "pinkCircle",
                   "goldIcon", "adIcon", "price"}) &&
         ReadPiece(r, node.at("body"), Reader::At(path, "body"), out.body) &&
         ReadPiece(r, node.at("trim"), Reader::At(path, "trim"), out.trim) &&
         ReadPieces(r, node, path, "pieces", out.pieces) && r.Point(node, path, "itemHold", out.itemHold) &&
         ReadCircle(r, node.at("circle"), Reader::At(path, "circle"), out.circle) &&
         ReadBox(r, node.at("trigger"), Reader::At(path, "trigger"), out.trigger) &&
         r.Material(node, path, "ring", out.ring) && r.Material(node, path, "whiteCircle", out.whiteCircle) &&
         r.Material(node, path, "pinkCircle", out.pinkCircle) &&
         ReadMark(r, node.at("goldIcon"), Reader::At(path, "goldIcon"), out.goldIcon) &&
         ReadMark(r, node.at("adIcon"), Reader::At(path, "adIcon"), out.adIcon) &&
         ReadMark(r, node.at("price"), Reader::At(path, "price"), out.price);
}

// Reads the part common to the shop, the stage and the ceremony. The caller must have run
// ZoneObject on the node, and `out` must be new, since floors, walls and signs are appended
// without clearing.
bool ReadZone(Reader& r, const Json& node, const std::string& path, LayoutZone& out) {
  if (!r.Point(node, path, "position", out.position)) return false;
  const Json* floors = nullptr;
  if (!r.List(node, path, "floors", floors)) return false;
  for (size_t i = 0; i < floors->size(); ++i) {
    const std::string at = Reader::At(Reader::At(path, "floors"), i);
    const Json& f = (*floors)[i];
    LayoutFloor floor;
    if (!r.Object(f, at, {"name", "center", "size", "material"}) || !r.Name(f, at, floor.name) ||
        !r.Point(f, at, "center", floor.center) || !r.Size(f, at, "size", floor.size) ||
        !r.Material(f, at, "material", floor.material))
      return false;
    out.floors.push_back(std::move(floor));
  }
  const Json* walls = nullptr;
  if (!r.List(node, path, "walls", walls)) return false;
  for (size_t i = 0; i < walls->size(); ++i) {
    const std::string at = Reader::At(Reader::At(path, "walls"), i);
    const Json& w = (*walls)[i];
    LayoutWall wall;
    if (!r.Object(w, at, {"name", "center", "size", "yaw", "material", "collider"}) || !r.Name(w, at, wall.name) ||
        !r.Point(w, at, "center", wall.center) || !r.Size(w, at, "size", wall.size) || !r.Yaw(w, at, "yaw", wall.yaw) ||
        !r.Material(w, at, "material", wall.material) ||
        !ReadBox(r, w.at("collider"), Reader::At(at, "collider"), wall.collider))
      return false;
    out.walls.push_back(std::move(wall));
  }
  if (!ReadPieces(r, node, path, "pieces", out.pieces)) return false;
  const Json* signs = nullptr;
  if (!r.List(node, path, "signs", signs)) return false;
  for (size_t i = 0; i < signs->size(); ++i) {
    const std::string at = Reader::At(Reader::At(path, "signs"), i);
    const Json& s = (*signs)[i];
    LayoutSign sign;
    if (!r.Object(s, at, {"name", "text", "position", "yaw", "size", "color"}) || !r.Name(s, at, sign.name) ||
        !r.Text(s, at, "text", kMaxTextLength, sign.text) || !r.Point(s, at, "position", sign.position) ||
        !r.Yaw(s, at, "yaw", sign.yaw) || !r.Length(s, at, "size", sign.size) || !r.Color(s, at, "color", sign.color))
      return false;
    out.signs.push_back(std::move(sign));
  }
  return true;
}

// A zone's object: the keys every zone has and `own`.
bool ZoneObject(Reader& r, const Json& node, const std::string& path, std::vector<std::string_view> own) {
  own.insert(own.end(), {"position", "floors", "walls", "pieces", "signs"});
  return r.Object(node, path, own);
}

bool ReadShop(Reader& r, const Json& node, ShopLayout& out) {
  const std::string path = "shop";
  if (!ZoneObject(r, node, path, {"door", "initPos", "shelves", "cabin", "hairSalon", "skinSalon"}) ||
      !ReadZone(r, node, path, out))
    return false;
  const Json& door = node.at("door");
  // The door has no Read function of its own, so its path is put together by hand; keep it in step
  // with the key names, or messages will point to the wrong field.
  const std::string doorPath = "shop.door";
  if (!r.Object(door, doorPath, {"opening", "panel"}) ||
      !ReadBox(r, door.at("opening"), doorPath + ".opening", out.door.opening, true))
    return false;
  const Json& panel = door.at("panel");
  if (!r.Object(panel, doorPath + ".panel", {"size", "material"}) ||
      !r.Size(panel, doorPath + ".panel", "size", out.door.panelSize) ||
      !r.Material(panel, doorPath + ".panel", "material", out.door.panelMaterial))
    return false;
  if (!ReadPlace(r, node.at("initPos"), "shop.initPos", out.initPos)) return false;
  const Json* shelves = nullptr;
  if (!r.List(node, path, "shelves", shelves)) return false;
  for (size_t i = 0; i < shelves->size(); ++i) {
    const std::string at = Reader::At("shop.shelves", i);
    const Json& s = (*shelves)[i];
    LayoutShelf shelf;
    std::string list;
    if (!r.Object(s, at, {"list", "position", "yaw"}, {"trim"}) || !r.Text(s, at, "list", kMaxNameLength, list))
      return false;
    // The file names the list and the layout keeps the index, so reordering kShelfGroups does not
    // change what an existing file means.
    const auto group = ShelfGroupOf(list);
    if (!group) return r.Fail(Reader::At(at, "list"), "is not one of the map's fourteen shelf lists");
    shelf.group = *group;
    if (!r.Point(s, at, "position", shelf.position) || !r.Yaw(s, at, "yaw", shelf.yaw)) return false;
    // Without a trim the text stays empty, and the builder falls back to the material of the
    // model's own trim.
    if (s.contains("trim") && !r.Material(s, at, "trim", shelf.trim)) return false;
    out.shelves.push_back(std::move(shelf));
  }
  const Json& cabin = node.at("cabin");
  return r.Object(cabin, "shop.cabin", {"position", "yaw", "pieces"}) && ReadSpot(r, cabin, "shop.cabin", out.cabin) &&
         ReadSalon(r, node.at("hairSalon"), "shop.hairSalon", out.hairSalon) &&
         ReadSalon(r, node.at("skinSalon"), "shop.skinSalon", out.skinSalon);
}

bool ReadStage(Reader& r, const Json& node, StageLayout& out) {
  const std::string path = "stage";
  // ZoneObject comes before ReadZone and the points, because it proves that their keys exist.
  if (!ZoneObject(r, node, path, {"performPos", "startCatwalkPos", "endCatwalkPos", "waitingPos", "backdrops"}) ||
      !ReadZone(r, node, path, out) || !r.Point(node, path, "performPos", out.performPos) ||
      !r.Point(node, path, "startCatwalkPos", out.startCatwalkPos) ||
      !r.Point(node, path, "endCatwalkPos", out.endCatwalkPos))
    return false;
  const Json* waiting = nullptr;
  if (!r.List(node, path, "waitingPos", waiting)) return false;
  // The number of waiting places is free up to the list limit, zero included, and their order is
  // the order in the file.
  for (size_t i = 0; i < waiting->size(); ++i) {
    glm::vec3 place(0.0f);
    if (!r.Vec3((*waiting)[i], Reader::At("stage.waitingPos", i), -kMaxCoordinate, kMaxCoordinate, place)) return false;
    out.waitingPos.push_back(place);
  }
  const Json* backdrops = nullptr;
  if (!r.List(node, path, "backdrops", backdrops)) return false;
  for (size_t i = 0; i < backdrops->size(); ++i) {
    const std::string at = Reader::At("stage.backdrops", i);
    const Json& b = (*backdrops)[i];
    LayoutBackdrop backdrop;
    if (!r.Object(b, at, {"name", "position", "size"}) || !r.Name(b, at, backdrop.name) ||
        !r.Point(b, at, "position", backdrop.position) || !r.Size(b, at, "size", backdrop.size))
      return false;
    out.backdrops.push_back(std::move(backdrop));
  }
  return true;
}

bool ReadCeremony(Reader& r, const Json& node, CeremonyLayout& out) {
  const std::string path = "ceremony";
  if (!ZoneObject(r, node, path, {"podium", "curtains"}) || !ReadZone(r, node, path, out)) return false;
  const Json* podium = nullptr;
  if (!r.List(node, path, "podium", podium)) return false;
  // The podium is a fixed array, so the list must match its length exactly. The loop indexes the
  // list by the array's size and depends on this test.
  if (podium->size() != out.podium.size()) return r.Fail("ceremony.podium", "does not hold three places");
  for (size_t i = 0; i < out.podium.size(); ++i)
    if (!ReadPlace(r, (*podium)[i], Reader::At("ceremony.podium", i), out.podium[i])) return false;
  const Json* curtains = nullptr;
  if (!r.List(node, path, "curtains", curtains)) return false;
  if (curtains->size() != out.curtains.size()) return r.Fail("ceremony.curtains", "does not hold two curtains");
  for (size_t i = 0; i < out.curtains.size(); ++i) {
    const std::string at = Reader::At("ceremony.curtains", i);
    const Json& c = (*curtains)[i];
    // The curtains are a fixed array too, so each entry is filled in place instead of being
    // appended. The first is the left hinge and the second the right.
    LayoutCurtain& curtain = out.curtains[i];
    if (!r.Object(c, at, {"name", "hinge", "panel"}) || !r.Name(c, at, curtain.name) ||
        !r.Point(c, at, "hinge", curtain.hinge) || !ReadPiece(r, c.at("panel"), Reader::At(at, "panel"), curtain.panel))
      return false;
  }
  return true;
}

// The camera's settings by their field names, in CameraController's order.
template <class Camera, class F>
void ForEachCameraSetting(Camera& camera, F visit) {
  // Reader and writer both go through this list, so a setting added here gets the same key in both
  // directions. `Camera` may be const, which is how the writer uses it. FillCamera copies the
  // settings one by one and needs the new field as well.
  visit("holderStart", camera.holderStart);
  visit("mainCamStat", camera.mainCamStat);
  visit("mainCamCabinStat", camera.mainCamCabinStat);
  visit("mainCamSalonStat", camera.mainCamSalonStat);
  visit("mainCamSkinSalonStat", camera.mainCamSkinSalonStat);
  visit("preStageCamHolderStat", camera.preStageCamHolderStat);
  visit("stageCamHolderStat", camera.stageCamHolderStat);
  visit("preCeremonyCamHolderStat", camera.preCeremonyCamHolderStat);
  visit("preCeremonyMainCamStat", camera.preCeremonyMainCamStat);
  visit("ceremonyCamHolderStat", camera.ceremonyCamHolderStat);
  visit("ceremonyMainCamStat", camera.ceremonyMainCamStat);
}

bool ReadCamera(Reader& r, const Json& node, CameraLayout& out) {
  std::vector<std::string_view> keys;
  // The first pass only collects the names, so that the key test covers exactly the settings
  // visited. The views point to string literals and stay valid.
  ForEachCameraSetting(out, [&](std::string_view key, CameraPos&) { keys.push_back(key); });
  if (!r.Object(node, "camera", keys)) return false;
  bool ok = true;
  ForEachCameraSetting(out, [&](std::string_view key, CameraPos& setting) {
    // The visitor cannot leave the loop, so after a failure the remaining visits do nothing; this
    // keeps the first error message.
    if (!ok) return;
    const std::string at = Reader::At("camera", key);
    const Json& c = node.at(key);
    ok = r.Object(c, at, {"pos", "rot"}) && r.Point(c, at, "pos", setting.pos) &&
         r.Vec3(c.at("rot"), Reader::At(at, "rot"), -kMaxYaw, kMaxYaw, setting.rot);
  });
  return ok;
}

bool ReadThemes(Reader& r, const Json& node, MapLayout& out) {
  const Json* themes = nullptr;
  // `node` is the root here, hence the empty path.
  if (!r.List(node, "", "themes", themes)) return false;
  for (size_t i = 0; i < themes->size(); ++i) {
    const std::string at = Reader::At("themes", i);
    const Json& t = (*themes)[i];
    LayoutTheme theme;
    std::string name;
    if (!r.Object(t, at, {"theme", "sprite"}, {"tints", "light"}) || !r.Text(t, at, "theme", kMaxNameLength, name))
      return false;
    // The file holds the theme's name and not its number, so the enum's values can change without
    // changing what a file means.
    const auto pool = EnumFromName<ThemePool>(name);
    if (!pool) return r.Fail(Reader::At(at, "theme"), "is not one of the eight themes");
    theme.theme = *pool;
    if (!r.Text(t, at, "sprite", kMaxAddressLength, theme.sprite)) return false;
    if (t.contains("tints")) {
      const Json& tints = t.at("tints");
      const std::string tintsAt = Reader::At(at, "tints");
      if (!tints.is_object()) return r.Fail(tintsAt, "is not an object");
      if (tints.size() > kMaxEntries) return r.Fail(tintsAt, "has more than " + std::to_string(kMaxEntries) + " entries");
      for (const auto& [material, value] : tints.items()) {
        // A tint needs both the themed prefix and an entry in the materials table. This uses
        // out.materials directly, so ReadMaterials must have filled it.
        if (!material.starts_with(kThemedPrefix) || !out.materials.count(material))
          return r.Fail(tintsAt, "names " + Quoted(material) + ", which is no themed material of the map");
        if (!r.Color(tints, tintsAt, material, theme.tints[material])) return false;
      }
    }
    // Without the key the field keeps its initial value. WriteMapLayout leaves the key out when
    // the light is white.
    if (t.contains("light") && !r.Color(t, at, "light", theme.light)) return false;
    out.themes.push_back(std::move(theme));
  }
  return r.Text(node, "", "randomThemeImg", kMaxAddressLength, out.randomThemeImg);
}

// Numbers in a material's "floats" must fit a float; the rest of a material is the
// prefab reader's to check.
// A field of a keyed table: by its key when that is plain text, else by its place.
std::string Keyed(const std::string& path, const std::string& key, size_t index) {
  // Stricter than Quoted: a key holding a dot or a bracket would read like a deeper path, so it is
  // replaced by its position, as in "materials[4]". The position follows Json's sorted keys and
  // not the order in the file.
  const bool plain = !key.empty() && key.size() <= kMaxNameLength && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  return plain ? path + "." + key : path + "[" + std::to_string(index) + "]";
}

// Numbers in a material's "floats" must fit a float; the rest of a material is the
// prefab reader's to check.
bool CheckMaterialFloats(Reader& r, const Json& material, const std::string& path) {
  if (!material.is_object()) return r.Fail(path, "is not an object");
  auto floats = material.find("floats");
  // Missing floats, or floats of the wrong type, pass here on purpose, because MaterialFromJson
  // judges them afterwards. Only the size of the numbers is this function's concern.
  if (floats == material.end() || !floats->is_object()) return true;
  size_t index = 0;
  for (const auto& [key, value] : floats->items()) {
    // The result is thrown away; Number is called only for its test and message.
    float unused = 0;
    if (!r.Number(value, Keyed(path + ".floats", key, index++), -kMaxMaterialFloat, kMaxMaterialFloat, unused))
      return false;
  }
  return true;
}

bool ReadMaterials(Reader& r, const Json& node, MapLayout& out) {
  const Json& materials = node.at("materials");
  if (!materials.is_object()) return r.Fail("materials", "is not an object");
  if (materials.size() > kMaxEntries) return r.Fail("materials", "holds too many entries");
  size_t index = 0;
  for (const auto& [name, value] : materials.items()) {
    const std::string at = Keyed("materials", name, index++);
    if (name.empty() || name.size() > kMaxNameLength) return r.Fail(at, "has a name that is empty or too long");
    // Runs before MaterialFromJson, so an oversized number is reported with its path in this file.
    if (!CheckMaterialFloats(r, value, at)) return false;
    std::string why;
    auto material = platform::MaterialFromJson(value, why);
    if (!material) return r.Fail(at, "is not a material: " + why);
    // The key in the table gives the name. WriteMapLayout drops the material's own "name" to
    // match, so the two cannot disagree in a written file.
    material->name = name;
    out.materials[name] = std::move(material);
  }
  // Given to the reader only once the table is complete; from here on the Material method can
  // resolve names.
  r.SetMaterials(&out.materials);
  return true;
}

bool ReadLayout(Reader& r, const Json& root, MapLayout& out) {
  // "the layout" is only wording for messages about the root itself; the parts below start their
  // paths at their own key.
  if (!r.Object(root, "the layout",
                {"version", "materials", "shelf", "shop", "stage", "ceremony", "camera", "themes", "randomThemeImg"}))
    return false;
  const Json& version = root.at("version");
  // An integer is required, so a version written as 1.0 or "1" is refused. It is tested before any
  // part is read, so another version is not judged by this version's rules beyond its top-level
  // keys.
  if (!version.is_number_integer() || version.get<int64_t>() != MapLayout::kVersion)
    return r.Fail("version", "is not " + std::to_string(MapLayout::kVersion));
  // ReadMaterials has to stay first: the shelf, the zones and the tints are checked against its
  // table. The rest could change places without changing what is accepted, only which error is
  // reported first.
  return ReadMaterials(r, root, out) && ReadShelfModel(r, root.at("shelf"), "shelf", out.shelf) &&
         ReadShop(r, root.at("shop"), out.shop) && ReadStage(r, root.at("stage"), out.stage) &&
         ReadCeremony(r, root.at("ceremony"), out.ceremony) && ReadCamera(r, root.at("camera"), out.camera) &&
         ReadThemes(r, root, out);
}

// ---------------------------------------------------------------- writing

// Four decimals: enough for placing things in metres, and the text stays short.
double Round(float v) {
  // The work is done in double so that the text is short: the float 0.1 is slightly more than 0.1
  // as a double, and rounding gives back a plain 0.1. In the same way 1.23456 is written as
  // 1.2346.
  const double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
  // Turns negative zero into plain zero: -0.00001 rounds to -0, which would be written as "-0.0".
  return r == 0.0 ? 0.0 : r;
}
OrderedJson V(const glm::vec3& v) { return OrderedJson::array({Round(v.x), Round(v.y), Round(v.z)}); }

OrderedJson BoxJson(const LayoutBox& box) {
  OrderedJson j{{"center", V(box.center)}, {"size", V(box.size)}};
  // Left out at 0 because the reader refuses the key on boxes that may not turn. For the door's
  // opening a missing yaw reads back as 0.
  if (box.yaw != 0) j["yaw"] = Round(box.yaw);
  return j;
}

OrderedJson PieceJson(const LayoutPiece& p) {
  return {{"name", p.name},       {"mesh", p.mesh},         {"center", V(p.center)},   {"size", V(p.size)},
          {"yaw", Round(p.yaw)}, {"material", p.material}, {"obstacle", p.obstacle}};
}

OrderedJson PiecesJson(const std::vector<LayoutPiece>& pieces) {
  // Starts as an array and not as a default value, so an empty list is written as [] and not as
  // null, which the reader's List would refuse.
  OrderedJson list = OrderedJson::array();
  for (const auto& p : pieces) list.push_back(PieceJson(p));
  return list;
}

OrderedJson CircleJson(const LayoutCircle& c) { return {{"center", V(c.center)}, {"radius", Round(c.radius)}}; }
OrderedJson MarkJson(const LayoutMark& m) {
  OrderedJson j{{"position", V(m.position)}, {"size", Round(m.size)}, {"color", platform::ToHtmlColor(m.color)}};
  // Left out when empty, because the reader takes a missing picture but refuses an empty text.
  if (!m.picture.empty()) j["picture"] = m.picture;
  return j;
}
OrderedJson PlaceJson(const LayoutPlace& p) { return {{"position", V(p.position)}, {"rotation", V(p.rotation)}}; }

// Writes the keys that ZoneObject adds for every zone. The callers append their own keys to the
// result, and since OrderedJson keeps insertion order, the common ones come first in the text.
OrderedJson ZoneJson(const LayoutZone& zone) {
  OrderedJson j{{"position", V(zone.position)}};
  OrderedJson floors = OrderedJson::array();
  for (const auto& f : zone.floors)
    floors.push_back({{"name", f.name}, {"center", V(f.center)}, {"size", V(f.size)}, {"material", f.material}});
  j["floors"] = floors;
  OrderedJson walls = OrderedJson::array();
  for (const auto& w : zone.walls)
    walls.push_back({{"name", w.name},
                     {"center", V(w.center)},
                     {"size", V(w.size)},
                     {"yaw", Round(w.yaw)},
                     {"material", w.material},
                     {"collider", BoxJson(w.collider)}});
  j["walls"] = walls;
  j["pieces"] = PiecesJson(zone.pieces);
  OrderedJson signs = OrderedJson::array();
  for (const auto& s : zone.signs)
    signs.push_back({{"name", s.name},
                     {"text", s.text},
                     {"position", V(s.position)},
                     {"yaw", Round(s.yaw)},
                     {"size", Round(s.size)},
                     {"color", platform::ToHtmlColor(s.color)}});
  j["signs"] = signs;
  return j;
}

OrderedJson SalonJson(const LayoutSalon& s) {
  return {{"position", V(s.position)}, {"yaw", Round(s.yaw)},          {"pieces", PiecesJson(s.pieces)},
          {"trigger", BoxJson(s.trigger)}, {"circle", CircleJson(s.circle)}, {"ring", s.ring},
          {"base", s.base},               {"deco", PieceJson(s.deco)}};
}

// The file's text: a value on one line when it fits, else one entry a line, so that each
// shelf, wall or piece reads as one line of the file.
constexpr size_t kLineWidth = 118;

// Writes the value on one line with a space after each comma and colon, which dump alone would
// leave out. Keys go through dump as well, so quotes and other special characters in them are
// escaped.
std::string Inline(const OrderedJson& j) {
  if (j.is_object()) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : j.items()) {
      out += (first ? "" : ", ") + OrderedJson(key).dump() + ": " + Inline(value);
      first = false;
    }
    return out + "}";
  }
  if (j.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + Inline(j[i]);
    return out + "]";
  }
  return j.dump();
}

void Pretty(const OrderedJson& j, size_t indent, std::string& out) {
  const std::string flat = Inline(j);
  // Single values and empty containers stay flat whatever their length. Other values stay flat
  // while indent and text fit: at indent 4 a text of 114 characters stays on one line and one of
  // 115 is split. The key in front is not counted, so a line can run past the width.
  if ((!j.is_object() && !j.is_array()) || j.empty() || indent + flat.size() <= kLineWidth) {
    out += flat;
    return;
  }
  const std::string pad(indent + 2, ' ');
  out += j.is_object() ? "{\n" : "[\n";
  bool first = true;
  // `first` puts the comma before each entry but the first, so none follows the last one. The key
  // is null for array entries, which have no name to write.
  auto entry = [&](const std::string* key, const OrderedJson& value) {
    out += (first ? "" : ",\n") + pad;
    first = false;
    if (key) out += OrderedJson(*key).dump() + ": ";
    // Each entry is judged again at its own indent, so a long list is split while its short
    // entries stay on one line each.
    Pretty(value, indent + 2, out);
  };
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) entry(&key, value);
  } else {
    for (const auto& value : j) entry(nullptr, value);
  }
  out += "\n" + std::string(indent, ' ') + (j.is_object() ? "}" : "]");
}

}  // namespace

// Compares the exact spelling and returns the position in kShelfGroups, the same index that
// MapBuild::shelves uses. An unknown name, or an empty one that is not in the table, gives no
// value.
std::optional<size_t> ShelfGroupOf(std::string_view listName) {
  for (size_t i = 0; i < content::kShelfGroups.size(); ++i)
    if (content::kShelfGroups[i].shelfList == listName) return i;
  return std::nullopt;
}

bool ReadMapLayout(std::string_view text, std::string_view source, MapLayout& out, std::string& error) {
  Json root;
  platform::JsonLimits limits;
  limits.maxBytes = kMaxLayoutBytes;
  if (!platform::ReadJson(text, source, root, error, limits)) return false;
  // Filled separately, so a refused file leaves the caller's `out` as it was, even when the fault
  // is in the last field.
  MapLayout layout;
  Reader reader(source, error);
  try {
    if (!ReadLayout(reader, root, layout)) return false;
  } catch (const std::exception&) {
    // Every field is tested before it is taken, so this is a fault of the reader; the file
    // is still refused rather than the game stopped.
    error = std::string(source) + " could not be read (a fault of the map reader)";
    return false;
  }
  // Moved only after the walk is over, since the reader still points into this layout's materials.
  out = std::move(layout);
  return true;
}

bool ReadMapLayoutFile(const std::filesystem::path& file, MapLayout& out, std::string& error) {
  std::string text;
  const auto read = platform::ReadTextFile(file, text, error, kMaxLayoutBytes);
  if (read != platform::JsonFileRead::Read) {
    // Only a missing file gets its message here; for the other failures the text that ReadTextFile
    // left in `error` is kept.
    if (read == platform::JsonFileRead::Missing) error = file.string() + " does not exist";
    return false;
  }
  // The file's path serves as the source name, so each refusal begins with the file it concerns.
  return ReadMapLayout(text, file.string(), out, error);
}

// The counterpart of ReadMapLayout. It checks nothing, so a layout made in code can give text that
// the reader refuses. The material pointers must not be null.
std::string WriteMapLayout(const MapLayout& layout) {
  OrderedJson root{{"version", MapLayout::kVersion}};
  OrderedJson materials = OrderedJson::object();
  for (const auto& [name, material] : layout.materials) {
    OrderedJson m = platform::MaterialToJson(*material);
    m.erase("name");  // the key is the name
    materials[name] = m;
  }
  root["materials"] = materials;
  const LayoutShelfModel& s = layout.shelf;
  root["shelf"] = {{"body", PieceJson(s.body)},
                   {"trim", PieceJson(s.trim)},
                   {"pieces", PiecesJson(s.pieces)},
                   {"itemHold", V(s.itemHold)},
                   {"circle", CircleJson(s.circle)},
                   {"trigger", BoxJson(s.trigger)},
                   {"ring", s.ring},
                   {"whiteCircle", s.whiteCircle},
                   {"pinkCircle", s.pinkCircle},
                   {"goldIcon", MarkJson(s.goldIcon)},
                   {"adIcon", MarkJson(s.adIcon)},
                   {"price", MarkJson(s.price)}};

  const ShopLayout& shop = layout.shop;
  // Holds the keys common to all zones; the shop's own are added below and must match the list in
  // ReadShop.
  OrderedJson shopJson = ZoneJson(shop);
  shopJson["door"] = {{"opening", BoxJson(shop.door.opening)},
                      {"panel", {{"size", V(shop.door.panelSize)}, {"material", shop.door.panelMaterial}}}};
  shopJson["initPos"] = PlaceJson(shop.initPos);
  OrderedJson shelves = OrderedJson::array();
  for (const auto& shelf : shop.shelves) {
    // A shelf of no list (only a layout made in code can hold one) is written so that it
    // does not read back.
    const bool listed = shelf.group < content::kShelfGroups.size();
    // The empty name is what makes such a shelf fail on reading: Text refuses it before the group
    // is looked up.
    OrderedJson j{{"list", listed ? std::string(content::kShelfGroups[shelf.group].shelfList) : std::string()},
                  {"position", V(shelf.position)},
                  {"yaw", Round(shelf.yaw)}};
    // Left out when empty, since the reader would refuse an empty material name; a missing trim
    // means the model's own.
    if (!shelf.trim.empty()) j["trim"] = shelf.trim;
    shelves.push_back(j);
  }
  shopJson["shelves"] = shelves;
  shopJson["cabin"] = {{"position", V(shop.cabin.position)}, {"yaw", Round(shop.cabin.yaw)},
                       {"pieces", PiecesJson(shop.cabin.pieces)}};
  shopJson["hairSalon"] = SalonJson(shop.hairSalon);
  shopJson["skinSalon"] = SalonJson(shop.skinSalon);
  root["shop"] = shopJson;

  const StageLayout& stage = layout.stage;
  OrderedJson stageJson = ZoneJson(stage);
  stageJson["performPos"] = V(stage.performPos);
  stageJson["startCatwalkPos"] = V(stage.startCatwalkPos);
  stageJson["endCatwalkPos"] = V(stage.endCatwalkPos);
  // An explicit array, so a stage without waiting places still writes a list that reads back.
  OrderedJson waiting = OrderedJson::array();
  for (const glm::vec3& place : stage.waitingPos) waiting.push_back(V(place));
  stageJson["waitingPos"] = waiting;
  OrderedJson backdrops = OrderedJson::array();
  for (const auto& b : stage.backdrops)
    backdrops.push_back({{"name", b.name}, {"position", V(b.position)}, {"size", V(b.size)}});
  stageJson["backdrops"] = backdrops;
  root["stage"] = stageJson;

  const CeremonyLayout& ceremony = layout.ceremony;
  OrderedJson ceremonyJson = ZoneJson(ceremony);
  OrderedJson podium = OrderedJson::array();
  for (const auto& p : ceremony.podium) podium.push_back(PlaceJson(p));
  ceremonyJson["podium"] = podium;
  OrderedJson curtains = OrderedJson::array();
  for (const auto& c : ceremony.curtains)
    curtains.push_back({{"name", c.name}, {"hinge", V(c.hinge)}, {"panel", PieceJson(c.panel)}});
  ceremonyJson["curtains"] = curtains;
  root["ceremony"] = ceremonyJson;

  OrderedJson camera = OrderedJson::object();
  // Uses the same visitor as ReadCamera, here on a const layout, so keys and order come from one
  // place.
  ForEachCameraSetting(layout.camera, [&](std::string_view key, const CameraPos& setting) {
    camera[std::string(key)] = {{"pos", V(setting.pos)}, {"rot", V(setting.rot)}};
  });
  root["camera"] = camera;
  OrderedJson themes = OrderedJson::array();
  for (const auto& t : layout.themes) {
    OrderedJson theme = {{"theme", std::string(EnumName(t.theme))}, {"sprite", t.sprite}};
    // A theme without tints omits the key, and reading it back gives the same empty table.
    if (!t.tints.empty()) {
      OrderedJson tints = OrderedJson::object();
      for (const auto& [material, color] : t.tints) tints[material] = platform::ToHtmlColor(color);
      theme["tints"] = tints;
    }
    // White is treated as the ordinary light and not written, which keeps the common theme entries
    // short.
    if (t.light != glm::vec4(1.0f)) theme["light"] = platform::ToHtmlColor(t.light);
    themes.push_back(theme);
  }
  root["themes"] = themes;
  root["randomThemeImg"] = layout.randomThemeImg;
  std::string text;
  // Formatting happens last, on the complete tree, because whether a value is split depends on its
  // full length.
  Pretty(root, 0, text);
  return text + "\n";
}

}  // namespace game
