/*
 * Reads the JSON looks of one item kind, writes them back as text, and builds scene templates from
 * them: one to be worn, one for display. LooksFromText checks each entry with ReadLook;
 * BuildWearable and BuildDisplay then find the look's shape, and AddParts makes a child object for
 * each of its parts, with PartMaterials sharing materials among them. The worn template gets an
 * Item and bone followers, while the display one is scaled and centred to fit a shelf. Failures
 * come back as false or null with the reason in the error string.
 */
#include "catalog/item_look.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "catalog/catalog_records.h"
#include "catalog/item.h"
#include "core/json_fields.h"
#include "catalog/wear_points.h"
#include "platform/animation/animator.h"
#include "platform/animation/bone_follower.h"
#include "platform/assets/prefab.h"
#include "platform/engine/renderer.h"
#include "platform/system/json_reader.h"

namespace game {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The materials of one shape's parts: the item's own (slot 0), its trim (slot 1), and those
// a part asks for (a colour of its own, a cut), each made once.
class PartMaterials {
 public:
  PartMaterials(std::string name, std::shared_ptr<platform::Material> main, std::shared_ptr<platform::Material> second)
      : name_(std::move(name)), main_(std::move(main)), second_(std::move(second)) {}

  std::shared_ptr<platform::Material> For(const ShapePart& part) {
    std::shared_ptr<platform::Material> base;
    std::string key;
    if (part.color) {
      key = platform::ToHtmlColor(*part.color) + "/" + std::to_string(part.gloss);
      base = Made(key, [&] {
        auto m = std::make_shared<platform::Material>(name_ + "_" + part.name);
        m->setColor(*part.color);
        // A negative gloss means the part asks for none, and the material keeps its default.
        if (part.gloss >= 0.0f) m->SetFloat("_Glossiness", part.gloss);
        return m;
      });
    } else {
      key = part.slot == 0 ? "main" : "trim";
      base = part.slot == 0 ? main_ : second_;
    }
    // BuildShapePart may be given no main or second material; the null is passed on here, before
    // the copy below would dereference it.
    if (part.arc >= 360.0f || !base) return base;
    return Made(key + "@" + std::to_string(part.arc), [&] {
      // The cut goes on a copy, because the base may be the item's own material, which uncut parts
      // and Item::mate share.
      auto m = std::make_shared<platform::Material>(*base);
      m->SetFloat("_Arc2", part.arc);
      return m;
    });
  }

 private:
  template <class Make>
  std::shared_ptr<platform::Material> Made(const std::string& key, const Make& make) {
    // make runs only when the key is new, so a material is not built just to be thrown away.
    auto it = made_.find(key);
    if (it == made_.end()) it = made_.emplace(key, make()).first;
    return it->second;
  }

  std::string name_;
  std::shared_ptr<platform::Material> main_, second_;
  std::map<std::string, std::shared_ptr<platform::Material>> made_;
};

// The part's turn in the item's frame; a cut part is turned so that its gap is at its front.
glm::quat PartRotation(const ShapePart& part) {
  const glm::quat turn = glm::quat(glm::radians(part.rotation));
  if (part.arc >= 360.0f) return turn;
  // The gap is 360 minus the arc, and half of it is the turn: arc 300 leaves 60 degrees, so the
  // part turns by 30. As the right-hand factor this happens about the part's own y axis, before
  // its rotation in the item.
  return turn * glm::angleAxis(glm::radians(0.5f * (360.0f - part.arc)), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The scale goes into offset and size alike, so the shape grows evenly about the item's origin
// while the transform's own scale is left alone. The taper is a ratio and needs no scaling.
std::unique_ptr<platform::SceneObject> MakePart(const ShapePart& part, float scale, PartMaterials& materials) {
  auto object = std::make_unique<platform::SceneObject>(part.name);
  object->transform.localPosition = part.offset * scale;
  object->transform.localRotation = PartRotation(part);
  auto* renderer = object->AddComponent<platform::Renderer>();
  renderer->mesh = part.mesh;
  renderer->size = part.size * scale;
  renderer->taper = part.taper;
  renderer->material = materials.For(part);
  return object;
}

// Makes a new material at each call, so the two shoes of a pair, built by separate AddParts calls,
// have separate trims but one main material.
std::shared_ptr<platform::Material> SecondMaterial(const ItemLook& look) {
  auto material = std::make_shared<platform::Material>(look.name + "_Trim");
  material->setColor(look.secondary);
  return material;
}

// A look with a material of its own ignores its primary colour here, and its worn and display
// templates share that material. Otherwise each template gets a new one.
std::shared_ptr<platform::Material> MainMaterial(const ItemLook& look) {
  if (look.material) return look.material;
  auto material = std::make_shared<platform::Material>(look.name);
  material->setColor(look.primary);
  return material;
}

// The parts of the shape under `parent`. Worn at `worn`, a part that names a bone keeps to it.
void AddParts(platform::SceneObject& parent, const ItemShape& shape, const ItemLook& look,
              const std::shared_ptr<platform::Material>& main, const WearPoint* worn = nullptr) {
  PartMaterials materials(look.name, main, SecondMaterial(look));
  for (const ShapePart& part : shape.parts) {
    platform::SceneObject* made = parent.AddChild(MakePart(part, look.size, materials));
    // Display parts and shoes are added without a wear point, so there a bone named by a part has
    // no effect.
    if (!worn || !part.bone) continue;
    auto* follower = made->AddComponent<platform::BoneFollower>();
    follower->segment = *part.bone;
    follower->localPosition = AtRestInBone(*worn, made->transform.localPosition, *part.bone);
    // The part's own rotation applies first, then the wear point's yaw, in degrees about the
    // vertical axis.
    follower->localRotation =
        glm::angleAxis(glm::radians(worn->yaw), glm::vec3(0.0f, 1.0f, 0.0f)) * made->transform.localRotation;
  }
}

// The kind's type field of the Item, from the look's member name.
bool SetItemType(Item& item, ItemType kind, const std::string& typeName, std::string& error) {
  // The name is looked up only in the enumeration of the given kind, so a hat's name in a list of
  // skirts is an error unless skirts have that name too.
  bool ok = false;
  VisitKind(kind, [&](auto tag) {
    using T = typename decltype(tag)::Type;
    if (auto value = EnumFromName<T>(typeName)) {
      item.TypeOf<T>() = *value;
      ok = true;
    }
  });
  if (!ok) error = "\"" + typeName + "\" is no " + std::string(EnumName(kind)) + " type";
  return ok;
}

const ItemShape* CheckedShape(const ItemShapes& shapes, ItemType kind, const ItemLook& look, std::string& error) {
  const ItemShape* shape = shapes.Find(kind, look.shape);
  if (!shape) error = "the look '" + look.name + "' has the unknown " + std::string(EnumName(kind)) + " shape '" + look.shape + "'";
  return shape;
}

bool ReadColorList(const Json& node, ItemLook& look, std::string& error) {
  // The order matters: size and types are tested before get, which throws on a value that is no
  // text.
  if (!node.is_array() || node.size() != 2 || !node[0].is_string() || !node[1].is_string() ||
      !platform::ParseHtmlColor(node[0].get<std::string>(), look.primary) ||
      !platform::ParseHtmlColor(node[1].get<std::string>(), look.secondary)) {
    error = "\"colors\" is not two \"#RRGGBB\" colours";
    return false;
  }
  return true;
}

// The name, type, shape, wearType and colors must be present; the other keys keep the look's
// defaults when absent. Whether the type exists in the kind is not tested here but in
// BuildWearable. After a failure the look may be half filled, and the caller should use it for
// nothing but its name.
bool ReadLook(const Json& node, ItemLook& look, std::string& error) {
  if (!node.is_object()) {
    error = "is not a JSON object";
    return false;
  }
  // Unknown keys are refused so that a misspelt optional one, say "Size" for "size", does not
  // quietly leave the default in place.
  for (const auto& [key, value] : node.items()) {
    static const char* const kKeys[] = {"name",  "type", "itemId",   "typeGroup",   "wearType", "shape",
                                        "colors", "size", "material", "hairTexture", "pair"};
    bool known = false;
    for (const char* k : kKeys) known = known || key == k;
    if (!known) {
      error = "has the unknown key \"" + key + "\"";
      return false;
    }
  }
  auto text = [&](const char* key, std::string& out) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_string()) {
      error = std::string("\"") + key + "\" is missing or not a text";
      return false;
    }
    out = it->get<std::string>();
    return true;
  };
  if (!text("name", look.name) || !text("type", look.type) || !text("shape", look.shape)) return false;
  for (auto [key, target] : {std::pair{"itemId", &look.itemId}, std::pair{"typeGroup", &look.typeGroup}}) {
    // An absent number is fine; only one that is present and does not convert is an error.
    if (auto it = node.find(key); it != node.end() && !json_fields::ToInt32(*it, *target)) {
      error = std::string("\"") + key + "\" is not a 32-bit whole number";
      return false;
    }
  }
  std::string wear;
  if (!text("wearType", wear)) return false;
  if (auto value = EnumFromName<WearType>(wear)) {
    look.wearType = *value;
  } else {
    error = "\"wearType\" names no member: \"" + wear + "\"";
    return false;
  }
  // ReadColorList sets the error itself, so an empty one means the key is absent. This relies on
  // the caller passing in an empty string.
  if (auto it = node.find("colors"); it == node.end() || !ReadColorList(*it, look, error)) {
    if (error.empty()) error = "has no \"colors\"";
    return false;
  }
  if (auto it = node.find("size"); it != node.end()) {
    // Zero is refused as well, since every part's offset and size are multiplied by this number.
    if (!platform::FloatFromJson(*it, look.size) || look.size <= 0) {
      error = "\"size\" is not a positive number a float holds";
      return false;
    }
  }
  if (auto it = node.find("material"); it != node.end()) {
    look.material = platform::MaterialFromJson(*it, error);
    if (!look.material) return false;
  }
  if (auto it = node.find("hairTexture"); it != node.end()) {
    look.hairTexture = platform::TextureFromJson(*it, error);
    if (!look.hairTexture) return false;
  }
  if (auto it = node.find("pair"); it != node.end()) {
    if (!it->is_object()) {
      error = "\"pair\" is not an object";
      return false;
    }
    ItemLook::Pair pair;
    if (auto l = it->find("left"); l != it->end() && l->is_string()) pair.left = l->get<std::string>();
    if (auto r = it->find("right"); r != it->end() && r->is_string()) pair.right = r->get<std::string>();
    if (auto s = it->find("spacing"); s != it->end() && s->is_number() && !platform::FloatFromJson(*s, pair.spacing)) {
      error = "\"pair\" has a \"spacing\" that is not a number a float holds";
      return false;
    }
    // BuildWearable names the two shoe objects after these, so they must be present and distinct.
    if (pair.left.empty() || pair.right.empty() || pair.left == pair.right) {
      error = "\"pair\" needs two different names";
      return false;
    }
    look.pair = pair;
  }
  return true;
}

// The box that holds a template's renderers, in the frame of `root` (their corners, as if
// every shape filled its box, tapered or not).
struct Bounds {
  // Starts inside out, so the first corner added sets both ends, and a box that is still inside
  // out has had nothing added.
  glm::vec3 min{1e9f};
  glm::vec3 max{-1e9f};
  bool empty() const { return min.x > max.x; }
  void Add(const platform::Renderer& r, const platform::SceneObject& root) {
    glm::mat4 toRoot(1.0f);
    // Walks up from the renderer's object and stops below root, so root's own transform is left
    // out and the box is in its frame.
    for (const platform::SceneObject* o = r.owner(); o && o != &root; o = o->parent()) toRoot = o->transform.LocalMatrix() * toRoot;
    // A taper above 1 widens the box in x and z: a width of 0.2 with taper 1.5 gives a half width
    // of 0.15. A taper below 1 leaves it at 0.1.
    const glm::vec3 half = 0.5f * glm::abs(r.size) * glm::vec3(std::max(1.0f, r.taper), 1.0f, std::max(1.0f, r.taper));
    for (int corner = 0; corner < 8; ++corner) {
      // Each bit of the index picks the sign of one axis; corner 5, binary 101, is +x, -y, +z.
      const glm::vec3 p((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y, (corner & 4) ? half.z : -half.z);
      const glm::vec3 at(toRoot * glm::vec4(p, 1.0f));
      min = glm::min(min, at);
      max = glm::max(max, at);
    }
  }
};

}  // namespace

std::unique_ptr<platform::SceneObject> BuildShapePart(const ShapePart& part, float scale,
                                                      const std::shared_ptr<platform::Material>& main,
                                                      const std::shared_ptr<platform::Material>& second) {
  // The materials are cached for this one call only, so parts built one by one do not share the
  // colours or cuts made for them.
  PartMaterials materials(main ? main->name : part.name, main, second);
  return MakePart(part, scale, materials);
}

// The first look of that name wins, as reading does not refuse repeated names. The pointer is into
// the list and goes stale when the list changes.
const ItemLook* ItemLookFile::Find(std::string_view name) const {
  for (const ItemLook& look : looks)
    if (look.name == name) return &look;
  return nullptr;
}

// Everything is read into a local file that is moved to out only after the last entry has passed,
// so a failure leaves out as it was.
bool LooksFromText(std::string_view text, ItemLookFile& out, std::string& error, std::string_view source) {
  Json doc;
  if (!platform::ReadJson(text, source, doc, error)) return false;
  if (!doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  auto kind = doc.find("kind");
  std::optional<ItemType> itemType;
  // A missing kind, one that is not text and an unknown name all leave this empty and share one
  // error.
  if (kind != doc.end() && kind->is_string()) itemType = EnumFromName<ItemType>(kind->get<std::string>());
  if (!itemType) {
    error = "\"kind\" names no item kind";
    return false;
  }
  auto list = doc.find("looks");
  if (list == doc.end() || !list->is_array()) {
    error = "\"looks\" is not a list";
    return false;
  }
  ItemLookFile file;
  file.kind = *itemType;
  for (size_t i = 0; i < list->size(); ++i) {
    ItemLook look;
    std::string why;
    if (!ReadLook((*list)[i], look, why)) {
      // ReadLook's errors are worded to follow the entry's place, as in: looks[2] (Hat3) "size" is
      // not a positive number a float holds.
      error = "looks[" + std::to_string(i) + "]" + (look.name.empty() ? "" : " (" + look.name + ")") + " " + why;
      return false;
    }
    file.looks.push_back(std::move(look));
  }
  out = std::move(file);
  return true;
}

// The outer text is written by hand to put each look on a line of its own, and the ordered JSON
// type keeps the keys in the order they are set here. A typeGroup of 0 and unset optional parts
// are left out.
std::string LooksToText(const ItemLookFile& file) {
  std::string out = "{\n  \"kind\": \"" + std::string(EnumName(file.kind)) + "\",\n  \"looks\": [";
  for (size_t i = 0; i < file.looks.size(); ++i) {
    const ItemLook& look = file.looks[i];
    OrderedJson node = OrderedJson::object();
    node["name"] = look.name;
    node["type"] = look.type;
    node["itemId"] = look.itemId;
    if (look.typeGroup != 0) node["typeGroup"] = look.typeGroup;
    node["wearType"] = std::string(EnumName(look.wearType));
    node["shape"] = look.shape;
    // Two plain strings in braces become a JSON array, the form ReadColorList expects.
    node["colors"] = {platform::ToHtmlColor(look.primary), platform::ToHtmlColor(look.secondary)};
    node["size"] = look.size;
    if (look.material) node["material"] = platform::MaterialToJson(*look.material);
    if (look.hairTexture) node["hairTexture"] = platform::TextureToJson(*look.hairTexture);
    if (look.pair)
      node["pair"] = OrderedJson{{"left", look.pair->left}, {"right", look.pair->right}, {"spacing", look.pair->spacing}};
    out += i == 0 ? "\n    " : ",\n    ";
    out += node.dump();
  }
  out += file.looks.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

// On an error the unfinished root is destroyed with its unique_ptr and null is returned. Painted
// shapes and material items get no parts: their template is just the root with its Item, whose
// mate carries the look.
std::unique_ptr<platform::SceneObject> BuildWearable(ItemType kind, const ItemLook& look, const ItemShapes& shapes,
                                                     std::string& error) {
  const ItemShape* shape = CheckedShape(shapes, kind, look, error);
  if (!shape) return nullptr;
  auto root = std::make_unique<platform::SceneObject>(look.name);
  auto* item = root->AddComponent<Item>();
  item->itemType = kind;
  item->wearType = look.wearType;
  item->itemId = look.itemId;
  item->typeGroup = look.typeGroup;
  if (!SetItemType(*item, kind, look.type, error)) return nullptr;
  auto main = MainMaterial(look);
  // The same material object as on the main parts, so a change to one shows on the other.
  item->mate = main;
  item->hairTex = look.hairTexture;
  if (look.wearType == WearType::AdvancedType) {
    // Item::Update feeds its speed to this animator, and a copied item is pointed to its own one
    // by RemapReferences.
    auto* animator = root->AddComponent<platform::Animator>();
    animator->defaultState = "Move";
    item->anim = animator;
  }
  if (kind == ItemType::Shoe) {
    if (!look.pair) {
      error = "the shoe look '" + look.name + "' has no \"pair\"";
      return nullptr;
    }
    auto* pair = root->AddChild(std::make_unique<platform::SceneObject>("Pair"));
    // The shoes stand half the spacing to either side: a spacing of 0.18 puts them at x -0.09 and
    // 0.09, the left one on the negative side.
    for (const auto& [side, x] : {std::pair{look.pair->left, -0.5f}, std::pair{look.pair->right, 0.5f}}) {
      auto* shoe = pair->AddChild(std::make_unique<platform::SceneObject>(side));
      shoe->transform.localPosition = glm::vec3(x * look.pair->spacing, 0, 0);
      AddParts(*shoe, *shape, look, main);
    }
  } else if (!shape->painted && look.wearType != WearType::MaterialType) {
    // The wear point is what lets AddParts tie parts that name a bone to it.
    AddParts(*root, *shape, look, main, &WearPointOf(kind, look.wearType));
  }
  return root;
}

// The scale, turn and shift go on the inner "Fit" object, so the root's transform stays free for
// whoever places it. There is no Item here, and the look's type name is not checked.
std::unique_ptr<platform::SceneObject> BuildDisplay(ItemType kind, const ItemLook& look, const ItemShapes& shapes,
                                                    std::string& error) {
  const ItemShape* shape = CheckedShape(shapes, kind, look, error);
  if (!shape) return nullptr;
  auto root = std::make_unique<platform::SceneObject>(look.name + "_Deco");
  auto* fit = root->AddChild(std::make_unique<platform::SceneObject>("Fit"));
  auto main = MainMaterial(look);
  if (kind == ItemType::Shoe) {
    // Unlike the worn shoe, a display shoe needs no pair and falls back to this spacing.
    const float spacing = look.pair ? look.pair->spacing : 0.18f;
    for (float x : {-0.5f, 0.5f}) {
      auto* shoe = fit->AddChild(std::make_unique<platform::SceneObject>(x < 0 ? "Left" : "Right"));
      // The shoes stand wider apart than when worn: 0.18 gives 0.126 to either side instead of
      // 0.09.
      shoe->transform.localPosition = glm::vec3(x * spacing * 1.4f, 0, 0);
      AddParts(*shoe, *shape, look, main);
    }
  } else {
    AddParts(*fit, *shape, look, main);
  }
  // Every item the same size on its shelf, whatever it is: grown or shrunk to fill the
  // place a shelf keeps for it, centred there, turned a little to show its depth.
  Bounds bounds;
  // Measured before Fit gets its scale and turn below. With no renderers there is nothing to fit,
  // and the root is returned as it is.
  for (platform::Renderer* r : fit->GetComponentsInChildren<platform::Renderer>(true)) bounds.Add(*r, *fit);
  if (bounds.empty()) return root;
  // The lower limit keeps a flat shape from causing a division by zero.
  const glm::vec3 extent = glm::max(bounds.max - bounds.min, glm::vec3(1e-3f));
  const glm::vec3 room = kDisplayRoom;
  // The tightest axis decides, so the proportions stay: ratios of 2, 0.5 and 2 give 0.5. The clamp
  // has the last word, so a very large or very small item may still not match the room.
  const float scale = std::clamp(std::min({room.x / extent.x, room.y / extent.y, room.z / extent.z}), 0.4f, 4.0f);
  const glm::quat turn = glm::angleAxis(glm::radians(kDisplayTurn), glm::vec3(0.0f, 1.0f, 0.0f));
  fit->transform.localScale = glm::vec3(scale);
  fit->transform.localRotation = turn;
  // Scaling and turning carry the box's centre away from the origin; subtracting that point brings
  // it to x 0, z 0 at the display height. With a centre of (0, 0.1, 0) and scale 2, Fit sits 0.2
  // below kDisplayRise.
  fit->transform.localPosition = glm::vec3(0.0f, kDisplayRise, 0.0f) - turn * (0.5f * (bounds.min + bounds.max) * scale);
  return root;
}

}  // namespace game
