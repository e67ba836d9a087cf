/*
 * Fills an engine with either a block of plain cubes or a furnished shop, tallying what it places
 * as it goes. One Builder carries the engine, the caller's counts and the look tables through the
 * run; the tables must be loaded before a shelf or character is built, because both pick their
 * items from them. Looks, skins, animation states and prices follow from an index, with no random
 * numbers, so equal arguments and equal asset files ask for the same scene. Boxes are counted as
 * they are made, while instantiated items are counted by walking the finished hierarchy.
 */
#include "app/render_showcase.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "catalog/item_look.h"
#include "catalog/item_shapes.h"
#include "character/character.h"
#include "character/character_body.h"
#include "platform/animation/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/ui/world_ui.h"

namespace game {
namespace {

using platform::Material;
using platform::SceneObject;

// Binary mode keeps the bytes as stored. `out` is untouched when the file cannot be opened; an
// empty file succeeds with an empty string, which leaves the verdict to the parser.
bool ReadText(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// With a pattern, the colour also becomes the first entry of the texture's colour list, so a
// caller can append more, as the wall does.
std::shared_ptr<Material> Plain(const std::string& name, const char* html, const char* pattern = nullptr) {
  auto material = std::make_shared<Material>(name);
  glm::vec4 color(1.0f);
  platform::ParseHtmlColor(html, color);
  material->setColor(color);
  if (pattern) {
    auto texture = std::make_shared<platform::Texture>();
    texture->pattern = pattern;
    texture->colors = {color};
    material->setMainTexture(texture);
  }
  return material;
}

// Depth first, parent before children: the root itself can match, and the first of several equal
// names wins. Null when there is none.
SceneObject* FindNamed(SceneObject& root, std::string_view name) {
  if (root.name == name) return &root;
  for (size_t i = 0; i < root.childCount(); ++i)
    if (SceneObject* found = FindNamed(*root.GetChild(i), name)) return found;
  return nullptr;
}

// Keeps references to the engine and the counts, so both must outlive it.
class Builder {
 public:
  Builder(platform::Engine& engine, ShowcaseCounts& counts) : engine_(engine), counts_(counts) {}

  // `position` is relative to the parent. The size goes on the renderer, not into the transform's
  // scale, and the renderer is returned so that a caller can go on to its object, as the cubes do
  // to turn theirs.
  platform::Renderer* Part(SceneObject* parent, std::string name, std::string mesh, glm::vec3 size, glm::vec3 position,
                           std::shared_ptr<Material> material) {
    SceneObject* o = engine_.CreateObject(std::move(name), parent);
    o->transform.localPosition = position;
    auto* r = o->AddComponent<platform::Renderer>();
    r->mesh = std::move(mesh);
    r->size = size;
    r->material = std::move(material);
    ++counts_.renderers;
    return r;
  }

  // Stops at the first file that fails. `error` should come in empty, since a text already in it
  // would be taken for the parser's own message.
  bool LoadLooks(const std::filesystem::path& assets, std::string& error) {
    std::string text;
    if (!ReadText(assets / "looks" / ItemShapes::kFileName, text) || !shapes_.Read(text, error)) {
      if (error.empty()) error = "cannot read looks/shapes.json";
      return false;
    }
    const std::pair<ItemType, const char*> files[] = {
        {ItemType::Hat, "hat"},     {ItemType::Skirt, "skirt"}, {ItemType::Shirt, "shirt"}, {ItemType::Shoe, "shoe"},
        {ItemType::Emotion, "emotion"}, {ItemType::Hair, "hair"}, {ItemType::FullDress, "dress"}, {ItemType::Glass, "glass"},
        {ItemType::Bag, "bag"},     {ItemType::Wing, "wing"},   {ItemType::Neck, "neck"}};
    for (const auto& [kind, name] : files) {
      // The enum value picks the slot, so the order of the table above is free. The file's name is
      // put before the parser's message, or before a general one when the parser gave none.
      if (!ReadText(assets / "looks" / (std::string(name) + ".json"), text) ||
          !LooksFromText(text, looks_[static_cast<size_t>(kind)], error)) {
        error = "looks/" + std::string(name) + ".json: " + (error.empty() ? "cannot be read" : error);
        return false;
      }
    }
    return true;
  }

  // The `index`-th look of a kind, round the list.
  const ItemLook& Look(ItemType kind, int index) const {
    // With seven looks, index 16 gives 16 % 7 = 2. The list must hold at least one look, as a
    // remainder by zero is undefined, and the index must not be negative.
    const auto& list = looks_[static_cast<size_t>(kind)].looks;
    return list[static_cast<size_t>(index) % list.size()];
  }

  // Hangs a worn copy of the look under `holder`, as the wearing rules do.
  void Hang(ItemType kind, const ItemLook& look, SceneObject* holder) {
    std::string error;
    // The built object is only a template, freed when this method returns; the scene gets its own
    // copy. A look that cannot be built, or a missing holder, leaves the item off without stopping
    // the showcase.
    std::unique_ptr<SceneObject> wearable = BuildWearable(kind, look, shapes_, error);
    if (!wearable || !holder) return;
    SceneObject* copy = engine_.Instantiate(*wearable, holder);
    copy->transform.localPosition = glm::vec3(0.0f);
  }

  // A character of the game's own body, dressed as the wearing rules would dress it.
  void Character(int index, glm::vec3 position, float yawDegrees) {
    SceneObject* root = engine_.CreateObject("Character" + std::to_string(index));
    root->transform.localPosition = position;
    root->SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    auto* c = root->AddComponent<game::Character>();
    static const char* const kSkins[] = {"#F1C8A5", "#E0AC69", "#C68642", "#FFDBAC", "#8D5524", "#F5D0B5"};
    BodyMaterials materials;
    materials.skin = Plain("Skin" + std::to_string(index), kSkins[index % 6]);
    const CharacterBody body = BuildCharacterBody(*root, materials);
    AssignCharacterBody(*c, body);
    // Null parts are skipped, so a body lacking one of the meshes can still be painted.
    auto paint = [](std::initializer_list<BodyMesh*> parts, const std::shared_ptr<Material>& material) {
      for (BodyMesh* part : parts)
        if (part) part->SetMaterial(material);
    };
    // The enum to search is deduced from the slot's own type, so one lambda serves hair, dress,
    // shirt and skirt. A name the enum does not know leaves the slot at its present value.
    auto typeOf = [](auto& slot, const ItemLook& look) {
      using T = std::decay_t<decltype(slot)>;
      if (auto value = EnumFromName<T>(look.type)) slot = *value;
    };

    // Every slot filled, the looks chosen round each kind's list.
    const int k = index * 5 + 1;
    // The multipliers keep the kinds from moving in step. For index 1, k is 6: face look 3, hair
    // 6, shirt 18 and skirt 12, each then wrapped by the length of its own list.
    paint({body.headMesh.get()}, Look(ItemType::Emotion, index * 3).material);
    const ItemLook& hair = Look(ItemType::Hair, k);
    Hang(ItemType::Hair, hair, body.hairHolder.get());
    typeOf(c->hairType, hair);
    if (index % 2 == 0) Hang(ItemType::Hat, Look(ItemType::Hat, k + 2), body.hatHolder.get());
    Hang(ItemType::Glass, Look(ItemType::Glass, k), body.glassHolder.get());
    Hang(ItemType::Neck, Look(ItemType::Neck, k), body.neckHolder.get());
    // Of the six characters, 2 and 5 wear a full dress in place of shirt and skirt.
    if (index % 3 == 2) {
      const ItemLook& dress = Look(ItemType::FullDress, k);
      Hang(ItemType::FullDress, dress, body.advancedDress.get());
      typeOf(c->dressType, dress);
      // The dress takes the place of the torso and arms, so those meshes are hidden; the legs are
      // left as they are.
      for (BodyMesh* part : {body.bodyTopMesh.get(), body.leftArmMesh.get(), body.rightArmMesh.get()}) part->SetShown(false);
    } else {
      const ItemLook& shirt = Look(ItemType::Shirt, k * 3);
      typeOf(c->shirtType, shirt);
      // A shirt of this type is put on by repainting the torso and arms, with nothing hung. The
      // other types are objects, and the wear type decides which holder takes them.
      if (shirt.wearType == WearType::MaterialType) {
        paint({body.bodyTopMesh.get(), body.leftArmMesh.get(), body.rightArmMesh.get()}, shirt.material);
      } else {
        Hang(ItemType::Shirt, shirt,
             shirt.wearType == WearType::AdvancedType ? body.advancedShirt.get() : body.shirtHolder.get());
      }
      const ItemLook& skirt = Look(ItemType::Skirt, k * 2);
      typeOf(c->skirtType, skirt);
      // The same choice as for the shirt, with the legs as the painted meshes.
      if (skirt.wearType == WearType::MaterialType) {
        paint({body.leftLegMesh.get(), body.rightLegMesh.get()}, skirt.material);
      } else {
        Hang(ItemType::Skirt, skirt,
             skirt.wearType == WearType::AdvancedType ? body.advancedSkirt.get() : body.skirtHolder.get());
      }
    }
    Hang(ItemType::Wing, Look(ItemType::Wing, k), body.wingHolder.get());
    Hang(ItemType::Bag, Look(ItemType::Bag, k), body.bagHolder.get());
    // Shoes are a pair: each foot takes its side.
    std::string error;
    const ItemLook& shoe = Look(ItemType::Shoe, k);
    // The pair is built once as a single template, and each foot then copies just the child named
    // for its side. A side that is not found, or a missing foot, is passed over.
    if (std::unique_ptr<SceneObject> pair = BuildWearable(ItemType::Shoe, shoe, shapes_, error)) {
      const ItemLook::Pair sides = shoe.pair.value_or(ItemLook::Pair{});
      for (auto [side, foot] : {std::pair{sides.left, body.leftFoot.get()}, std::pair{sides.right, body.rightFoot.get()}})
        if (const SceneObject* one = FindNamed(*pair, side); one && foot) {
          SceneObject* copy = engine_.Instantiate(*one, foot);
          copy->transform.localPosition = glm::vec3(0.0f);
        }
    }
    // Taken once, after everything is hung. Hang does not count, so the worn items enter the total
    // here together with the body's own renderers.
    counts_.renderers += static_cast<int>(root->GetComponentsInChildren<platform::Renderer>(true).size());

    static const char* const kStates[] = {"Idle", "Move", "Strut", "Idle", "Move", "Cheer"};
    platform::Animator* animator = body.anim.get();
    animator->Play(kStates[index % 6]);
    // Speed is set for the moving states alone: characters 1 and 4 play Move at 0.5, character 2
    // plays Strut at 0.6.
    if (index % 6 == 1 || index % 6 == 4) animator->SetFloat("Speed", 0.5f);
    if (index % 6 == 2) animator->SetFloat("Speed", 0.6f);
    ++counts_.characters;
  }

  void Shelf(int index, glm::vec3 position, float yawDegrees, const std::shared_ptr<Material>& wood,
             const std::shared_ptr<Material>& board, const std::shared_ptr<Material>& ring) {
    SceneObject* shelf = engine_.CreateObject("Shelf" + std::to_string(index));
    shelf->transform.localPosition = position;
    shelf->SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    Part(shelf, "Base", "box", {1.4f, 0.12f, 0.55f}, {0.0f, 0.06f, 0.0f}, wood);
    Part(shelf, "Back", "box", {1.4f, 1.3f, 0.08f}, {0.0f, 0.65f, -0.24f}, board);
    Part(shelf, "Board", "box", {1.3f, 0.05f, 0.45f}, {0.0f, 0.72f, 0.0f}, wood);
    Part(shelf, "Top", "box", {1.45f, 0.08f, 0.58f}, {0.0f, 1.32f, 0.0f}, wood);
    // One item on show, as the shelves show what they sell.
    static constexpr ItemType kShown[] = {ItemType::Hat, ItemType::Bag, ItemType::Shoe, ItemType::Glass, ItemType::Neck};
    // The shelf's index picks both the kind and the look: shelf 7 shows kind 7 % 5 = 2, a shoe,
    // with look 7 wrapped round the shoe list.
    const ItemType kind = kShown[index % 5];
    std::string error;
    if (std::unique_ptr<SceneObject> display = BuildDisplay(kind, Look(kind, index), shapes_, error)) {
      SceneObject* copy = engine_.Instantiate(*display, shelf);
      copy->transform.localPosition = {0.0f, 1.0f, 0.12f};
      // Counted from the copy, not from the shelf, because Part has already counted the four
      // boxes.
      counts_.renderers += static_cast<int>(copy->GetComponentsInChildren<platform::Renderer>().size());
    }
    // The buy circle on the floor in front, with its price above it; one in ten is being
    // stood on, its ring running out.
    auto circleMaterial = std::make_shared<Material>(*ring);
    // The ring is copied per shelf because the arc differs; setting it on the shared material
    // would change every circle. Shelf 13 gets 13 * 47 = 611, and 611 % 360 = 251 degrees.
    circleMaterial->SetFloat("_Arc2", index % 10 == 3 ? static_cast<float>((index * 47) % 360) : 360.0f);
    SceneObject* circle = engine_.CreateObject("Circle", shelf);
    circle->transform.localPosition = {0.0f, 0.01f, 0.9f};
    auto* r = circle->AddComponent<platform::Renderer>();
    r->mesh = "disc";
    r->size = {0.9f, 0.01f, 0.9f};
    r->material = circleMaterial;
    ++counts_.renderers;
    SceneObject* price = engine_.CreateObject("Price", shelf);
    price->transform.localPosition = {0.0f, 0.35f, 0.9f};
    // The shelves are placed with a yaw of 180 degrees, so this half turn brings the text back to
    // a world yaw of zero.
    price->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    auto* text = price->AddComponent<platform::WorldText>();
    // Prices run from 50 to 499: shelf 13 gives 50 + 481 % 450 = 81.
    text->text = std::to_string(50 + (index * 37) % 450);
    text->size = 0.28f;
    text->color = {1.0f, 0.85f, 0.2f, 1.0f};
    ++counts_.shelves;
  }

  ItemShapes shapes_;

 private:
  platform::Engine& engine_;
  ShowcaseCounts& counts_;
  // Indexed by the value of ItemType and filled by LoadLooks.
  std::array<ItemLookFile, kItemTypeCount> looks_;
};

}  // namespace

bool BuildShowcase(platform::Engine& engine, const std::filesystem::path& assetsFolder, ShowcaseView view, int shelves,
                   ShowcaseCounts& counts, std::string& error) {
  counts = {};
  Builder b(engine, counts);
  // This view reads no asset files and ignores `shelves`; only the renderer count rises, to 1000.
  if (view == ShowcaseView::Cubes) {
    SceneObject* camera = engine.CreateObject("Main Camera");
    camera->tag = platform::Camera::kMainCameraTag;
    camera->AddComponent<platform::Camera>();
    camera->transform.localPosition = {0.0f, 0.0f, -30.0f};
    auto material = Plain("Cube", "#7FB3E6");
    SceneObject* cubes = engine.CreateObject("Cubes");
    for (int i = 0; i < 1000; ++i) {
      // The decimal digits of i are the grid position: 347 is column 7, row 4, layer 3, so (5.5,
      // -1.1, 6.6). Subtracting 9.9 centres the ten columns and rows on zero.
      const glm::vec3 at(static_cast<float>(i % 10) * 2.2f - 9.9f, static_cast<float>((i / 10) % 10) * 2.2f - 9.9f,
                         static_cast<float>(i / 100) * 2.2f);
      b.Part(cubes, "Cube", "box", glm::vec3(1.0f), at, material)->gameObject().SetLocalEulerAngles({30.0f, 40.0f, 0.0f});
    }
    return true;
  }
  // Done before the first object is created, so a failure here adds nothing to the scene.
  if (!b.LoadLooks(assetsFolder, error)) return false;

  SceneObject* camera = engine.CreateObject("Main Camera");
  camera->tag = platform::Camera::kMainCameraTag;
  auto* lens = camera->AddComponent<platform::Camera>();
  lens->fieldOfView = 55.0f;
  if (view == ShowcaseView::Closeup) {
    camera->transform.localPosition = {0.0f, 1.3f, -3.6f};
    camera->LookAt({0.0f, 0.75f, 0.0f});
  } else {
    camera->transform.localPosition = {0.0f, 7.0f, -8.5f};
    camera->LookAt({0.0f, 0.0f, 2.0f});
  }

  SceneObject* shop = engine.CreateObject("Shop");
  // The floor is 0.2 thick and centred at -0.1, which puts its top at height 0, where shelves and
  // characters stand.
  b.Part(shop, "Floor", "box", {26.0f, 0.2f, 34.0f}, {0.0f, -0.1f, 10.0f}, Plain("Floor", "#E8C9A0", "planks"));
  auto wall = Plain("Wall", "#FBE3EC", "stripes");
  // The second colour of the stripes. Plain made the texture because a pattern was given, and the
  // three walls share this one material.
  wall->mainTexture()->colors.push_back(glm::vec4(1.0f, 0.95f, 0.97f, 1.0f));
  b.Part(shop, "WallBack", "box", {26.0f, 4.0f, 0.3f}, {0.0f, 2.0f, 27.0f}, wall);
  b.Part(shop, "WallLeft", "box", {0.3f, 4.0f, 34.0f}, {-13.0f, 2.0f, 10.0f}, wall);
  b.Part(shop, "WallRight", "box", {0.3f, 4.0f, 34.0f}, {13.0f, 2.0f, 10.0f}, wall);
  b.Part(shop, "Rug", "box", {6.0f, 0.02f, 3.0f}, {0.0f, 0.01f, 0.2f}, Plain("Rug", "#C9B6F2", "weave"));

  auto wood = Plain("ShelfWood", "#C08A5B", "planks");
  auto board = Plain("ShelfBoard", "#FFF6EC");
  auto ring = Plain("Ring", "#FF6FA8");
  // Set before the shelves are built, since each one copies this material.
  ring->SetFloat("_InnerRadius", 0.72f);
  constexpr int kColumns = 10;
  for (int i = 0; i < shelves; ++i) {
    const int column = i % kColumns;
    const int row = i / kColumns;
    // Shelf 23 is column 3, row 2, at x -3.6 and z 6.8. With 120 shelves the last row stands at z
    // 25.7, before the back wall at 27; a thirteenth row would lie beyond it.
    const glm::vec3 at(-10.8f + 2.4f * static_cast<float>(column), 0.0f, 2.6f + 2.1f * static_cast<float>(row));
    b.Shelf(i, at, 180.0f, wood, board, ring);
  }
  // They stand one unit apart from x -2.5 to 2.5, with yaws fanning from 144 to 204 degrees.
  for (int i = 0; i < 6; ++i) b.Character(i, {-2.5f + static_cast<float>(i), 0.0f, 0.3f}, 180.0f + 12.0f * static_cast<float>(i - 3));
  return true;
}

}  // namespace game
