#include "catalog/item_look.h"

#include <nlohmann/json.hpp>

#include "catalog/catalog_records.h"
#include "catalog/item.h"
#include "core/json_fields.h"
#include "platform/animator.h"
#include "platform/prefab.h"
#include "platform/renderer.h"

namespace game {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// One generated mesh of a shape, placed relative to the item's attachment point. Slot 0
// takes the item's own material, slot 1 a material of its second colour.
struct Part {
  const char* name;
  const char* mesh;
  glm::vec3 size;
  glm::vec3 offset;
  glm::vec3 rotation;  // Euler degrees
  int slot;
};

struct Shape {
  ItemType kind;
  const char* name;
  bool painted;  // worn as a material on the body; `parts` is then only the shelf form
  std::vector<Part> parts;
};

constexpr glm::vec3 kNoTurn{0.0f};

// A shelf form for the items that are painted on the body.
const std::vector<Part> kTorsoForm = {{"Torso", "box", {0.34f, 0.42f, 0.2f}, {0, 0, 0}, kNoTurn, 0},
                                      {"ArmL", "cylinder", {0.09f, 0.4f, 0.09f}, {-0.22f, -0.02f, 0}, kNoTurn, 0},
                                      {"ArmR", "cylinder", {0.09f, 0.4f, 0.09f}, {0.22f, -0.02f, 0}, kNoTurn, 0}};

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      // Hats: headphones, bands and bows, hats.
      {ItemType::Hat, "headphones", false,
       {{"Band", "torus", {0.26f, 0.26f, 0.03f}, {0, 0.06f, 0}, {90, 0, 0}, 0},
        {"CupL", "cylinder", {0.09f, 0.04f, 0.09f}, {-0.13f, 0, 0}, {0, 0, 90}, 1},
        {"CupR", "cylinder", {0.09f, 0.04f, 0.09f}, {0.13f, 0, 0}, {0, 0, 90}, 1}}},
      {ItemType::Hat, "hairband", false,
       {{"Band", "torus", {0.25f, 0.25f, 0.025f}, {0, 0.05f, 0}, {90, 0, 0}, 0},
        {"Gem", "sphere", {0.04f, 0.04f, 0.04f}, {0.09f, 0.1f, 0.05f}, kNoTurn, 1}}},
      {ItemType::Hat, "bow", false,
       {{"LoopL", "cone", {0.07f, 0.09f, 0.07f}, {-0.05f, 0.14f, -0.02f}, {0, 0, 90}, 0},
        {"LoopR", "cone", {0.07f, 0.09f, 0.07f}, {0.05f, 0.14f, -0.02f}, {0, 0, -90}, 0},
        {"Knot", "sphere", {0.035f, 0.035f, 0.035f}, {0, 0.14f, -0.02f}, kNoTurn, 1}}},
      {ItemType::Hat, "cap", false,
       {{"Crown", "sphere", {0.26f, 0.15f, 0.26f}, {0, 0.07f, 0}, kNoTurn, 0},
        {"Visor", "disc", {0.16f, 0.015f, 0.12f}, {0, 0.06f, 0.15f}, kNoTurn, 1}}},
      {ItemType::Hat, "top_hat", false,
       {{"Crown", "cylinder", {0.2f, 0.24f, 0.2f}, {0, 0.19f, 0}, kNoTurn, 0},
        {"Brim", "disc", {0.34f, 0.015f, 0.34f}, {0, 0.07f, 0}, kNoTurn, 0},
        {"Ribbon", "cylinder", {0.205f, 0.04f, 0.205f}, {0, 0.1f, 0}, kNoTurn, 1}}},
      {ItemType::Hat, "beanie", false,
       {{"Crown", "sphere", {0.27f, 0.2f, 0.27f}, {0, 0.08f, 0}, kNoTurn, 0},
        {"Cuff", "torus", {0.26f, 0.26f, 0.05f}, {0, 0.03f, 0}, kNoTurn, 1},
        {"Pompom", "sphere", {0.07f, 0.07f, 0.07f}, {0, 0.19f, 0}, kNoTurn, 1}}},
      {ItemType::Hat, "sun_hat", false,
       {{"Brim", "disc", {0.52f, 0.015f, 0.52f}, {0, 0.06f, 0}, kNoTurn, 0},
        {"Crown", "cylinder", {0.22f, 0.1f, 0.22f}, {0, 0.11f, 0}, kNoTurn, 0},
        {"Ribbon", "cylinder", {0.225f, 0.03f, 0.225f}, {0, 0.08f, 0}, kNoTurn, 1}}},
      {ItemType::Hat, "straw_hat", false,
       {{"Brim", "disc", {0.44f, 0.02f, 0.44f}, {0, 0.06f, 0}, kNoTurn, 0},
        {"Crown", "cylinder", {0.21f, 0.12f, 0.21f}, {0, 0.12f, 0}, kNoTurn, 0},
        {"Ribbon", "cylinder", {0.215f, 0.025f, 0.215f}, {0, 0.08f, 0}, kNoTurn, 1}}},
      {ItemType::Hat, "crown", false,
       {{"Ring", "cylinder", {0.2f, 0.08f, 0.2f}, {0, 0.12f, 0}, kNoTurn, 0},
        {"GemFront", "sphere", {0.035f, 0.035f, 0.035f}, {0, 0.13f, 0.1f}, kNoTurn, 1},
        {"GemLeft", "sphere", {0.03f, 0.03f, 0.03f}, {-0.09f, 0.13f, 0.04f}, kNoTurn, 1},
        {"GemRight", "sphere", {0.03f, 0.03f, 0.03f}, {0.09f, 0.13f, 0.04f}, kNoTurn, 1}}},
      {ItemType::Hat, "helmet", false,
       {{"Shell", "sphere", {0.3f, 0.22f, 0.3f}, {0, 0.06f, 0}, kNoTurn, 0},
        {"Stripe", "box", {0.04f, 0.02f, 0.3f}, {0, 0.17f, 0}, kNoTurn, 1}}},
      {ItemType::Hat, "space_helmet", false,
       {{"Bubble", "sphere", {0.38f, 0.38f, 0.38f}, {0, 0, 0}, kNoTurn, 0},
        {"Visor", "disc", {0.24f, 0.01f, 0.16f}, {0, 0, 0.18f}, {90, 0, 0}, 1},
        {"Antenna", "cylinder", {0.01f, 0.12f, 0.01f}, {0, 0.25f, 0}, kNoTurn, 1}}},
      {ItemType::Hat, "witch_hat", false,
       {{"Cone", "cone", {0.24f, 0.36f, 0.24f}, {0, 0.24f, 0}, kNoTurn, 0},
        {"Brim", "disc", {0.44f, 0.015f, 0.44f}, {0, 0.07f, 0}, kNoTurn, 0},
        {"Band", "cylinder", {0.245f, 0.04f, 0.245f}, {0, 0.09f, 0}, kNoTurn, 1}}},
      {ItemType::Hat, "santa_hat", false,
       {{"Cone", "cone", {0.25f, 0.3f, 0.25f}, {0, 0.2f, 0}, {0, 0, 15}, 0},
        {"Cuff", "torus", {0.27f, 0.27f, 0.06f}, {0, 0.05f, 0}, kNoTurn, 1},
        {"Pompom", "sphere", {0.07f, 0.07f, 0.07f}, {0.06f, 0.34f, 0}, kNoTurn, 1}}},
      {ItemType::Hat, "laurel", false,
       {{"Wreath", "torus", {0.25f, 0.25f, 0.035f}, {0, 0.05f, 0}, kNoTurn, 0},
        {"Berry", "sphere", {0.03f, 0.03f, 0.03f}, {0, 0.06f, 0.12f}, kNoTurn, 1}}},
      {ItemType::Hat, "beret", false,
       {{"Crown", "sphere", {0.3f, 0.09f, 0.3f}, {0.02f, 0.12f, 0}, {0, 0, -10}, 0},
        {"Stalk", "cylinder", {0.015f, 0.03f, 0.015f}, {0.02f, 0.17f, 0}, kNoTurn, 1}}},
      {ItemType::Hat, "graduation_cap", false,
       {{"Board", "box", {0.32f, 0.02f, 0.32f}, {0, 0.17f, 0}, kNoTurn, 0},
        {"Base", "cylinder", {0.22f, 0.08f, 0.22f}, {0, 0.12f, 0}, kNoTurn, 0},
        {"Tassel", "cylinder", {0.01f, 0.1f, 0.01f}, {0.12f, 0.12f, 0.12f}, kNoTurn, 1}}},
      // Skirts, trousers and swim bottoms.
      {ItemType::Skirt, "skirt_short", false,
       {{"Skirt", "cone", {0.34f, 0.22f, 0.34f}, {0, -0.11f, 0}, kNoTurn, 0},
        {"Waist", "torus", {0.2f, 0.2f, 0.03f}, {0, 0, 0}, kNoTurn, 1}}},
      {ItemType::Skirt, "skirt_long", false,
       {{"Skirt", "cone", {0.42f, 0.55f, 0.42f}, {0, -0.27f, 0}, kNoTurn, 0},
        {"Waist", "torus", {0.2f, 0.2f, 0.03f}, {0, 0, 0}, kNoTurn, 1}}},
      {ItemType::Skirt, "tutu", false,
       {{"Tulle", "disc", {0.5f, 0.06f, 0.5f}, {0, -0.06f, 0}, kNoTurn, 0},
        {"Waist", "torus", {0.2f, 0.2f, 0.03f}, {0, 0, 0}, kNoTurn, 1}}},
      {ItemType::Skirt, "pleated_skirt", false,
       {{"Skirt", "cone", {0.36f, 0.26f, 0.36f}, {0, -0.13f, 0}, kNoTurn, 0},
        {"Hem", "torus", {0.35f, 0.35f, 0.015f}, {0, -0.25f, 0}, kNoTurn, 1}}},
      {ItemType::Skirt, "grass_skirt", false,
       {{"Skirt", "cylinder", {0.36f, 0.36f, 0.36f}, {0, -0.18f, 0}, kNoTurn, 0},
        {"Flowers", "torus", {0.22f, 0.22f, 0.05f}, {0, 0, 0}, kNoTurn, 1}}},
      {ItemType::Skirt, "toga_skirt", false,
       {{"Drape", "cone", {0.4f, 0.7f, 0.4f}, {0, -0.35f, 0}, kNoTurn, 0},
        {"Sash", "torus", {0.21f, 0.21f, 0.04f}, {0, 0, 0}, {10, 0, 0}, 1}}},
      {ItemType::Skirt, "painted_legs", true,
       {{"LegL", "cylinder", {0.11f, 0.8f, 0.11f}, {-0.07f, -0.4f, 0}, kNoTurn, 0},
        {"LegR", "cylinder", {0.11f, 0.8f, 0.11f}, {0.07f, -0.4f, 0}, kNoTurn, 0}}},
      {ItemType::Skirt, "painted_shorts", true,
       {{"LegL", "cylinder", {0.12f, 0.3f, 0.12f}, {-0.07f, -0.15f, 0}, kNoTurn, 0},
        {"LegR", "cylinder", {0.12f, 0.3f, 0.12f}, {0.07f, -0.15f, 0}, kNoTurn, 0}}},
      {ItemType::Skirt, "painted_swim_bottom", true,
       {{"Bottom", "box", {0.3f, 0.12f, 0.18f}, {0, -0.06f, 0}, kNoTurn, 0}}},
      // Shirts, coats and swim tops.
      {ItemType::Shirt, "painted_top", true, kTorsoForm},
      {ItemType::Shirt, "painted_swim_top", true,
       {{"Top", "box", {0.3f, 0.14f, 0.18f}, {0, 0.08f, 0}, kNoTurn, 0}}},
      {ItemType::Shirt, "coat", false,
       {{"Body", "box", {0.38f, 0.56f, 0.24f}, {0, -0.06f, 0}, kNoTurn, 0},
        {"SleeveL", "cylinder", {0.1f, 0.46f, 0.1f}, {-0.24f, -0.04f, 0}, kNoTurn, 0},
        {"SleeveR", "cylinder", {0.1f, 0.46f, 0.1f}, {0.24f, -0.04f, 0}, kNoTurn, 0},
        {"Buttons", "box", {0.02f, 0.44f, 0.01f}, {0, -0.06f, 0.125f}, kNoTurn, 1}}},
      {ItemType::Shirt, "jacket", false,
       {{"Body", "box", {0.37f, 0.42f, 0.23f}, {0, 0, 0}, kNoTurn, 0},
        {"SleeveL", "cylinder", {0.1f, 0.42f, 0.1f}, {-0.235f, -0.02f, 0}, kNoTurn, 0},
        {"SleeveR", "cylinder", {0.1f, 0.42f, 0.1f}, {0.235f, -0.02f, 0}, kNoTurn, 0},
        {"Collar", "torus", {0.18f, 0.18f, 0.04f}, {0, 0.2f, 0}, kNoTurn, 1}}},
      {ItemType::Shirt, "sweater", false,
       {{"Body", "box", {0.38f, 0.44f, 0.24f}, {0, 0, 0}, kNoTurn, 0},
        {"SleeveL", "cylinder", {0.11f, 0.42f, 0.11f}, {-0.24f, -0.02f, 0}, kNoTurn, 0},
        {"SleeveR", "cylinder", {0.11f, 0.42f, 0.11f}, {0.24f, -0.02f, 0}, kNoTurn, 0},
        {"Pattern", "box", {0.385f, 0.08f, 0.245f}, {0, 0.05f, 0}, kNoTurn, 1}}},
      {ItemType::Shirt, "armor", false,
       {{"Plate", "box", {0.36f, 0.34f, 0.26f}, {0, 0.02f, 0}, kNoTurn, 0},
        {"Trim", "box", {0.37f, 0.04f, 0.27f}, {0, -0.15f, 0}, kNoTurn, 1},
        {"PadL", "sphere", {0.12f, 0.08f, 0.12f}, {-0.2f, 0.16f, 0}, kNoTurn, 1},
        {"PadR", "sphere", {0.12f, 0.08f, 0.12f}, {0.2f, 0.16f, 0}, kNoTurn, 1}}},
      {ItemType::Shirt, "space_suit", false,
       {{"Body", "box", {0.4f, 0.46f, 0.28f}, {0, 0, 0}, kNoTurn, 0},
        {"SleeveL", "cylinder", {0.12f, 0.44f, 0.12f}, {-0.26f, -0.02f, 0}, kNoTurn, 0},
        {"SleeveR", "cylinder", {0.12f, 0.44f, 0.12f}, {0.26f, -0.02f, 0}, kNoTurn, 0},
        {"Panel", "box", {0.16f, 0.12f, 0.02f}, {0, 0.06f, 0.145f}, kNoTurn, 1}}},
      // Shoes: each part is one shoe; the pair is built around them.
      {ItemType::Shoe, "sneaker", false,
       {{"Upper", "box", {0.1f, 0.07f, 0.24f}, {0, 0.045f, 0.03f}, kNoTurn, 0},
        {"Sole", "box", {0.105f, 0.02f, 0.25f}, {0, 0.01f, 0.03f}, kNoTurn, 1}}},
      {ItemType::Shoe, "boot", false,
       {{"Upper", "box", {0.1f, 0.08f, 0.24f}, {0, 0.05f, 0.03f}, kNoTurn, 0},
        {"Shaft", "cylinder", {0.1f, 0.22f, 0.1f}, {0, 0.17f, 0}, kNoTurn, 0},
        {"Sole", "box", {0.105f, 0.02f, 0.25f}, {0, 0.01f, 0.03f}, kNoTurn, 1}}},
      {ItemType::Shoe, "heel", false,
       {{"Upper", "box", {0.08f, 0.05f, 0.2f}, {0, 0.07f, 0.03f}, kNoTurn, 0},
        {"Heel", "cylinder", {0.02f, 0.08f, 0.02f}, {0, 0.04f, -0.06f}, kNoTurn, 1}}},
      {ItemType::Shoe, "sandal", false,
       {{"Sole", "box", {0.1f, 0.02f, 0.24f}, {0, 0.01f, 0.03f}, kNoTurn, 1},
        {"Strap", "box", {0.1f, 0.02f, 0.04f}, {0, 0.04f, 0.05f}, kNoTurn, 0},
        {"Ankle", "torus", {0.1f, 0.1f, 0.015f}, {0, 0.07f, -0.05f}, kNoTurn, 0}}},
      {ItemType::Shoe, "flip_flop", false,
       {{"Sole", "box", {0.1f, 0.015f, 0.24f}, {0, 0.008f, 0.03f}, kNoTurn, 0},
        {"Strap", "box", {0.012f, 0.03f, 0.08f}, {0, 0.025f, 0.08f}, kNoTurn, 1}}},
      {ItemType::Shoe, "space_boot", false,
       {{"Upper", "box", {0.13f, 0.12f, 0.27f}, {0, 0.07f, 0.03f}, kNoTurn, 0},
        {"Ring", "torus", {0.13f, 0.13f, 0.03f}, {0, 0.13f, 0}, kNoTurn, 1}}},
      {ItemType::Shoe, "cleat", false,
       {{"Upper", "box", {0.1f, 0.07f, 0.24f}, {0, 0.05f, 0.03f}, kNoTurn, 0},
        {"Studs", "box", {0.09f, 0.02f, 0.22f}, {0, 0.005f, 0.03f}, kNoTurn, 1}}},
      {ItemType::Shoe, "loafer", false,
       {{"Upper", "box", {0.095f, 0.05f, 0.23f}, {0, 0.035f, 0.03f}, kNoTurn, 0},
        {"Buckle", "box", {0.05f, 0.01f, 0.02f}, {0, 0.062f, 0.09f}, kNoTurn, 1}}},
      // Faces are materials on the head.
      {ItemType::Emotion, "face", true, {{"Head", "sphere", {0.26f, 0.28f, 0.26f}, {0, 0, 0}, kNoTurn, 0}}},
      // Hair.
      {ItemType::Hair, "hair_short", false, {{"Cap", "sphere", {0.28f, 0.2f, 0.28f}, {0, 0.05f, -0.02f}, kNoTurn, 0}}},
      {ItemType::Hair, "hair_long", false,
       {{"Cap", "sphere", {0.28f, 0.2f, 0.28f}, {0, 0.05f, -0.02f}, kNoTurn, 0},
        {"Back", "box", {0.26f, 0.4f, 0.08f}, {0, -0.15f, -0.1f}, kNoTurn, 0}}},
      {ItemType::Hair, "ponytail", false,
       {{"Cap", "sphere", {0.28f, 0.2f, 0.28f}, {0, 0.05f, -0.02f}, kNoTurn, 0},
        {"Tail", "cylinder", {0.07f, 0.3f, 0.07f}, {0, -0.05f, -0.16f}, {20, 0, 0}, 0},
        {"Tie", "torus", {0.05f, 0.05f, 0.02f}, {0, 0.1f, -0.15f}, {90, 0, 0}, 1}}},
      {ItemType::Hair, "bun", false,
       {{"Cap", "sphere", {0.28f, 0.2f, 0.28f}, {0, 0.05f, -0.02f}, kNoTurn, 0},
        {"Bun", "sphere", {0.12f, 0.12f, 0.12f}, {0, 0.17f, -0.06f}, kNoTurn, 0}}},
      {ItemType::Hair, "pigtails", false,
       {{"Cap", "sphere", {0.28f, 0.2f, 0.28f}, {0, 0.05f, -0.02f}, kNoTurn, 0},
        {"TailL", "cylinder", {0.06f, 0.24f, 0.06f}, {-0.15f, -0.06f, -0.04f}, {0, 0, -15}, 0},
        {"TailR", "cylinder", {0.06f, 0.24f, 0.06f}, {0.15f, -0.06f, -0.04f}, {0, 0, 15}, 0}}},
      {ItemType::Hair, "curly", false,
       {{"Cap", "sphere", {0.31f, 0.24f, 0.31f}, {0, 0.05f, -0.02f}, kNoTurn, 0},
        {"CurlL", "sphere", {0.1f, 0.1f, 0.1f}, {-0.13f, -0.04f, -0.02f}, kNoTurn, 0},
        {"CurlR", "sphere", {0.1f, 0.1f, 0.1f}, {0.13f, -0.04f, -0.02f}, kNoTurn, 0}}},
      {ItemType::Hair, "afro", false, {{"Cloud", "sphere", {0.4f, 0.36f, 0.4f}, {0, 0.08f, -0.03f}, kNoTurn, 0}}},
      {ItemType::Hair, "bob", false,
       {{"Cap", "sphere", {0.29f, 0.22f, 0.29f}, {0, 0.04f, -0.02f}, kNoTurn, 0},
        {"Fringe", "box", {0.2f, 0.04f, 0.04f}, {0, 0.1f, 0.12f}, kNoTurn, 0}}},
      {ItemType::Hair, "braid", false,
       {{"Cap", "sphere", {0.28f, 0.2f, 0.28f}, {0, 0.05f, -0.02f}, kNoTurn, 0},
        {"Braid", "capsule", {0.06f, 0.4f, 0.06f}, {0, -0.15f, -0.14f}, kNoTurn, 0},
        {"Tie", "sphere", {0.04f, 0.04f, 0.04f}, {0, -0.36f, -0.14f}, kNoTurn, 1}}},
      // Full dresses: rigged, replacing shirt and skirt.
      {ItemType::FullDress, "dress_a_line", false,
       {{"Bodice", "box", {0.32f, 0.3f, 0.2f}, {0, 0.05f, 0}, kNoTurn, 0},
        {"Skirt", "cone", {0.5f, 0.55f, 0.5f}, {0, -0.37f, 0}, kNoTurn, 0},
        {"Sash", "torus", {0.2f, 0.2f, 0.03f}, {0, -0.1f, 0}, kNoTurn, 1}}},
      {ItemType::FullDress, "gown", false,
       {{"Bodice", "box", {0.32f, 0.3f, 0.2f}, {0, 0.05f, 0}, kNoTurn, 0},
        {"Skirt", "cone", {0.72f, 0.95f, 0.72f}, {0, -0.57f, 0}, kNoTurn, 0},
        {"Sash", "torus", {0.2f, 0.2f, 0.03f}, {0, -0.1f, 0}, kNoTurn, 1}}},
      {ItemType::FullDress, "mini_dress", false,
       {{"Bodice", "box", {0.32f, 0.3f, 0.2f}, {0, 0.05f, 0}, kNoTurn, 0},
        {"Skirt", "cone", {0.42f, 0.3f, 0.42f}, {0, -0.25f, 0}, kNoTurn, 0},
        {"Belt", "torus", {0.2f, 0.2f, 0.025f}, {0, -0.1f, 0}, kNoTurn, 1}}},
      {ItemType::FullDress, "toga", false,
       {{"Drape", "cylinder", {0.36f, 1.1f, 0.26f}, {0, -0.4f, 0}, kNoTurn, 0},
        {"Sash", "box", {0.08f, 0.7f, 0.28f}, {0.05f, -0.05f, 0}, {0, 0, 30}, 1}}},
      {ItemType::FullDress, "kimono", false,
       {{"Robe", "box", {0.4f, 1.1f, 0.26f}, {0, -0.4f, 0}, kNoTurn, 0},
        {"SleeveL", "box", {0.22f, 0.3f, 0.2f}, {-0.3f, 0, 0}, kNoTurn, 0},
        {"SleeveR", "box", {0.22f, 0.3f, 0.2f}, {0.3f, 0, 0}, kNoTurn, 0},
        {"Obi", "box", {0.41f, 0.12f, 0.27f}, {0, -0.12f, 0}, kNoTurn, 1}}},
      {ItemType::FullDress, "space_dress", false,
       {{"Bodice", "box", {0.34f, 0.32f, 0.22f}, {0, 0.05f, 0}, kNoTurn, 0},
        {"Skirt", "cone", {0.5f, 0.45f, 0.5f}, {0, -0.32f, 0}, kNoTurn, 0},
        {"Ring", "torus", {0.38f, 0.38f, 0.02f}, {0, -0.2f, 0}, kNoTurn, 1}}},
      {ItemType::FullDress, "sun_dress", false,
       {{"Bodice", "box", {0.3f, 0.26f, 0.19f}, {0, 0.06f, 0}, kNoTurn, 0},
        {"Skirt", "cone", {0.5f, 0.5f, 0.5f}, {0, -0.32f, 0}, kNoTurn, 0},
        {"StrapL", "box", {0.02f, 0.12f, 0.02f}, {-0.1f, 0.24f, 0}, kNoTurn, 1},
        {"StrapR", "box", {0.02f, 0.12f, 0.02f}, {0.1f, 0.24f, 0}, kNoTurn, 1}}},
      {ItemType::FullDress, "party_dress", false,
       {{"Bodice", "box", {0.32f, 0.3f, 0.2f}, {0, 0.05f, 0}, kNoTurn, 0},
        {"Skirt", "cone", {0.6f, 0.45f, 0.6f}, {0, -0.3f, 0}, kNoTurn, 0},
        {"Bow", "sphere", {0.1f, 0.06f, 0.04f}, {0, -0.08f, 0.11f}, kNoTurn, 1}}},
      {ItemType::FullDress, "school_uniform", false,
       {{"Blouse", "box", {0.34f, 0.32f, 0.21f}, {0, 0.05f, 0}, kNoTurn, 0},
        {"Skirt", "cone", {0.44f, 0.32f, 0.44f}, {0, -0.27f, 0}, kNoTurn, 1},
        {"Tie", "box", {0.04f, 0.16f, 0.01f}, {0, 0.1f, 0.11f}, kNoTurn, 1}}},
      {ItemType::FullDress, "tennis_dress", false,
       {{"Bodice", "box", {0.31f, 0.3f, 0.2f}, {0, 0.05f, 0}, kNoTurn, 0},
        {"Skirt", "cone", {0.44f, 0.26f, 0.44f}, {0, -0.23f, 0}, kNoTurn, 0},
        {"Stripe", "torus", {0.44f, 0.44f, 0.015f}, {0, -0.35f, 0}, kNoTurn, 1}}},
      // Glasses.
      {ItemType::Glass, "round_glasses", false,
       {{"LensL", "torus", {0.07f, 0.07f, 0.01f}, {-0.045f, 0, 0.12f}, {90, 0, 0}, 0},
        {"LensR", "torus", {0.07f, 0.07f, 0.01f}, {0.045f, 0, 0.12f}, {90, 0, 0}, 0},
        {"Bridge", "box", {0.03f, 0.008f, 0.008f}, {0, 0, 0.12f}, kNoTurn, 1}}},
      {ItemType::Glass, "sunglasses", false,
       {{"LensL", "disc", {0.075f, 0.01f, 0.06f}, {-0.045f, 0, 0.12f}, {90, 0, 0}, 1},
        {"LensR", "disc", {0.075f, 0.01f, 0.06f}, {0.045f, 0, 0.12f}, {90, 0, 0}, 1},
        {"Frame", "box", {0.18f, 0.012f, 0.01f}, {0, 0.025f, 0.12f}, kNoTurn, 0}}},
      {ItemType::Glass, "heart_glasses", false,
       {{"LensL", "disc", {0.075f, 0.01f, 0.07f}, {-0.048f, 0, 0.12f}, {90, 45, 0}, 0},
        {"LensR", "disc", {0.075f, 0.01f, 0.07f}, {0.048f, 0, 0.12f}, {90, 45, 0}, 0},
        {"Bridge", "box", {0.03f, 0.008f, 0.008f}, {0, 0, 0.12f}, kNoTurn, 1}}},
      {ItemType::Glass, "star_glasses", false,
       {{"LensL", "disc", {0.08f, 0.01f, 0.08f}, {-0.05f, 0, 0.12f}, {90, 0, 0}, 0},
        {"LensR", "disc", {0.08f, 0.01f, 0.08f}, {0.05f, 0, 0.12f}, {90, 0, 0}, 0},
        {"Sparkle", "sphere", {0.02f, 0.02f, 0.02f}, {0.09f, 0.04f, 0.12f}, kNoTurn, 1}}},
      {ItemType::Glass, "goggles", false,
       {{"Strap", "torus", {0.27f, 0.27f, 0.02f}, {0, 0, 0}, kNoTurn, 1},
        {"EyeL", "cylinder", {0.07f, 0.03f, 0.07f}, {-0.045f, 0, 0.125f}, {90, 0, 0}, 0},
        {"EyeR", "cylinder", {0.07f, 0.03f, 0.07f}, {0.045f, 0, 0.125f}, {90, 0, 0}, 0}}},
      {ItemType::Glass, "visor", false,
       {{"Shield", "box", {0.22f, 0.05f, 0.02f}, {0, 0, 0.13f}, kNoTurn, 0},
        {"Glow", "box", {0.2f, 0.01f, 0.01f}, {0, 0, 0.142f}, kNoTurn, 1}}},
      {ItemType::Glass, "monocle", false,
       {{"Lens", "torus", {0.07f, 0.07f, 0.01f}, {0.045f, 0, 0.12f}, {90, 0, 0}, 0},
        {"Chain", "cylinder", {0.004f, 0.12f, 0.004f}, {0.07f, -0.07f, 0.11f}, kNoTurn, 1}}},
      {ItemType::Glass, "cat_eye", false,
       {{"LensL", "disc", {0.08f, 0.01f, 0.05f}, {-0.046f, 0.005f, 0.12f}, {90, 0, 10}, 0},
        {"LensR", "disc", {0.08f, 0.01f, 0.05f}, {0.046f, 0.005f, 0.12f}, {90, 0, -10}, 0},
        {"Bridge", "box", {0.03f, 0.008f, 0.008f}, {0, 0, 0.12f}, kNoTurn, 1}}},
      // Bags.
      {ItemType::Bag, "handbag", false,
       {{"Body", "box", {0.22f, 0.16f, 0.08f}, {0, -0.08f, 0}, kNoTurn, 0},
        {"Handle", "torus", {0.14f, 0.14f, 0.015f}, {0, 0.02f, 0}, {90, 0, 0}, 1}}},
      {ItemType::Bag, "backpack", false,
       {{"Body", "box", {0.28f, 0.34f, 0.14f}, {0, 0, 0}, kNoTurn, 0},
        {"Pocket", "box", {0.2f, 0.12f, 0.04f}, {0, -0.08f, 0.08f}, kNoTurn, 1}}},
      {ItemType::Bag, "clutch", false,
       {{"Body", "box", {0.2f, 0.1f, 0.03f}, {0, 0, 0}, kNoTurn, 0},
        {"Clasp", "sphere", {0.025f, 0.025f, 0.025f}, {0, 0.03f, 0.02f}, kNoTurn, 1}}},
      {ItemType::Bag, "tote", false,
       {{"Body", "box", {0.3f, 0.26f, 0.1f}, {0, -0.13f, 0}, kNoTurn, 0},
        {"HandleL", "torus", {0.1f, 0.1f, 0.012f}, {-0.07f, 0.02f, 0}, {90, 0, 0}, 1},
        {"HandleR", "torus", {0.1f, 0.1f, 0.012f}, {0.07f, 0.02f, 0}, {90, 0, 0}, 1}}},
      {ItemType::Bag, "sport_bag", false,
       {{"Body", "cylinder", {0.16f, 0.34f, 0.16f}, {0, -0.1f, 0}, {0, 0, 90}, 0},
        {"Strap", "box", {0.3f, 0.02f, 0.03f}, {0, 0, 0}, kNoTurn, 1}}},
      {ItemType::Bag, "satchel", false,
       {{"Body", "box", {0.26f, 0.2f, 0.08f}, {0, -0.1f, 0}, kNoTurn, 0},
        {"Flap", "box", {0.26f, 0.1f, 0.085f}, {0, -0.03f, 0.005f}, kNoTurn, 1}}},
      {ItemType::Bag, "space_pack", false,
       {{"Tank", "capsule", {0.12f, 0.34f, 0.12f}, {-0.07f, 0, 0}, kNoTurn, 0},
        {"Tank2", "capsule", {0.12f, 0.34f, 0.12f}, {0.07f, 0, 0}, kNoTurn, 0},
        {"Light", "sphere", {0.04f, 0.04f, 0.04f}, {0, 0.2f, 0.05f}, kNoTurn, 1}}},
      {ItemType::Bag, "basket", false,
       {{"Body", "cylinder", {0.22f, 0.14f, 0.22f}, {0, -0.1f, 0}, kNoTurn, 0},
        {"Handle", "torus", {0.2f, 0.2f, 0.015f}, {0, 0, 0}, {90, 0, 0}, 1}}},
      // Wings.
      {ItemType::Wing, "angel_wings", false,
       {{"WingL", "sphere", {0.35f, 0.55f, 0.05f}, {-0.22f, 0.05f, -0.12f}, {0, 20, 20}, 0},
        {"WingR", "sphere", {0.35f, 0.55f, 0.05f}, {0.22f, 0.05f, -0.12f}, {0, -20, -20}, 0}}},
      {ItemType::Wing, "butterfly_wings", false,
       {{"UpperL", "disc", {0.34f, 0.01f, 0.3f}, {-0.18f, 0.12f, -0.12f}, {90, 0, 15}, 0},
        {"UpperR", "disc", {0.34f, 0.01f, 0.3f}, {0.18f, 0.12f, -0.12f}, {90, 0, -15}, 0},
        {"LowerL", "disc", {0.22f, 0.01f, 0.2f}, {-0.14f, -0.12f, -0.12f}, {90, 0, -20}, 1},
        {"LowerR", "disc", {0.22f, 0.01f, 0.2f}, {0.14f, -0.12f, -0.12f}, {90, 0, 20}, 1}}},
      {ItemType::Wing, "bat_wings", false,
       {{"WingL", "cone", {0.14f, 0.5f, 0.03f}, {-0.25f, 0.05f, -0.12f}, {0, 0, 70}, 0},
        {"WingR", "cone", {0.14f, 0.5f, 0.03f}, {0.25f, 0.05f, -0.12f}, {0, 0, -70}, 0}}},
      {ItemType::Wing, "fairy_wings", false,
       {{"WingL", "disc", {0.26f, 0.01f, 0.4f}, {-0.15f, 0.1f, -0.12f}, {90, 0, 25}, 0},
        {"WingR", "disc", {0.26f, 0.01f, 0.4f}, {0.15f, 0.1f, -0.12f}, {90, 0, -25}, 0},
        {"Glow", "sphere", {0.05f, 0.05f, 0.05f}, {0, 0.05f, -0.12f}, kNoTurn, 1}}},
      {ItemType::Wing, "dragon_wings", false,
       {{"WingL", "cone", {0.3f, 0.6f, 0.03f}, {-0.3f, 0.1f, -0.13f}, {0, 0, 60}, 0},
        {"WingR", "cone", {0.3f, 0.6f, 0.03f}, {0.3f, 0.1f, -0.13f}, {0, 0, -60}, 0},
        {"Spine", "capsule", {0.04f, 0.3f, 0.04f}, {0, 0.05f, -0.13f}, kNoTurn, 1}}},
      {ItemType::Wing, "jet_pack", false,
       {{"TankL", "cylinder", {0.1f, 0.32f, 0.1f}, {-0.07f, 0, -0.13f}, kNoTurn, 0},
        {"TankR", "cylinder", {0.1f, 0.32f, 0.1f}, {0.07f, 0, -0.13f}, kNoTurn, 0},
        {"Flame", "cone", {0.08f, 0.14f, 0.08f}, {0, -0.24f, -0.13f}, {180, 0, 0}, 1}}},
      {ItemType::Wing, "feather_wings", false,
       {{"WingL", "sphere", {0.3f, 0.45f, 0.06f}, {-0.2f, 0.08f, -0.12f}, {0, 15, 30}, 0},
        {"WingR", "sphere", {0.3f, 0.45f, 0.06f}, {0.2f, 0.08f, -0.12f}, {0, -15, -30}, 0},
        {"TipL", "sphere", {0.12f, 0.18f, 0.05f}, {-0.38f, 0.28f, -0.12f}, kNoTurn, 1},
        {"TipR", "sphere", {0.12f, 0.18f, 0.05f}, {0.38f, 0.28f, -0.12f}, kNoTurn, 1}}},
      // Necklaces and scarves.
      {ItemType::Neck, "necklace", false,
       {{"Chain", "torus", {0.2f, 0.2f, 0.01f}, {0, -0.02f, 0.02f}, {20, 0, 0}, 0},
        {"Charm", "sphere", {0.03f, 0.03f, 0.03f}, {0, -0.09f, 0.1f}, kNoTurn, 1}}},
      {ItemType::Neck, "pendant", false,
       {{"Chain", "torus", {0.22f, 0.22f, 0.008f}, {0, -0.04f, 0.02f}, {30, 0, 0}, 0},
        {"Stone", "disc", {0.06f, 0.01f, 0.07f}, {0, -0.13f, 0.11f}, {90, 0, 0}, 1}}},
      {ItemType::Neck, "pearls", false,
       {{"Strand", "torus", {0.21f, 0.21f, 0.02f}, {0, -0.03f, 0.02f}, {20, 0, 0}, 0},
        {"Clasp", "sphere", {0.025f, 0.025f, 0.025f}, {0, -0.1f, 0.1f}, kNoTurn, 1}}},
      {ItemType::Neck, "choker", false,
       {{"Band", "torus", {0.15f, 0.15f, 0.02f}, {0, 0.04f, 0}, kNoTurn, 0},
        {"Gem", "sphere", {0.025f, 0.025f, 0.025f}, {0, 0.03f, 0.075f}, kNoTurn, 1}}},
      {ItemType::Neck, "medal", false,
       {{"Ribbon", "torus", {0.22f, 0.22f, 0.015f}, {0, -0.04f, 0.02f}, {30, 0, 0}, 1},
        {"Medal", "disc", {0.08f, 0.01f, 0.08f}, {0, -0.15f, 0.11f}, {90, 0, 0}, 0}}},
      {ItemType::Neck, "lei", false,
       {{"Garland", "torus", {0.26f, 0.26f, 0.05f}, {0, -0.05f, 0.02f}, {25, 0, 0}, 0},
        {"Bloom", "sphere", {0.05f, 0.05f, 0.05f}, {0, -0.15f, 0.12f}, kNoTurn, 1}}},
      {ItemType::Neck, "chain", false,
       {{"Links", "torus", {0.22f, 0.22f, 0.02f}, {0, -0.03f, 0.02f}, {25, 0, 0}, 0}}},
      {ItemType::Neck, "torc", false,
       {{"Torc", "torus", {0.18f, 0.18f, 0.03f}, {0, 0.01f, 0}, kNoTurn, 0},
        {"EndL", "sphere", {0.035f, 0.035f, 0.035f}, {-0.03f, 0, 0.09f}, kNoTurn, 1},
        {"EndR", "sphere", {0.035f, 0.035f, 0.035f}, {0.03f, 0, 0.09f}, kNoTurn, 1}}},
      {ItemType::Neck, "scarf", false,
       {{"Wrap", "torus", {0.24f, 0.24f, 0.08f}, {0, 0.02f, 0}, kNoTurn, 0},
        {"Tail", "box", {0.07f, 0.22f, 0.02f}, {0.06f, -0.12f, 0.1f}, kNoTurn, 1}}},
      {ItemType::Neck, "long_scarf", false,
       {{"Wrap", "torus", {0.25f, 0.25f, 0.09f}, {0, 0.02f, 0}, kNoTurn, 0},
        {"TailL", "box", {0.08f, 0.4f, 0.02f}, {-0.05f, -0.2f, 0.11f}, kNoTurn, 1},
        {"TailR", "box", {0.08f, 0.34f, 0.02f}, {0.06f, -0.17f, 0.1f}, kNoTurn, 1}}},
      {ItemType::Neck, "bandana", false,
       {{"Knot", "torus", {0.2f, 0.2f, 0.04f}, {0, 0.02f, 0}, kNoTurn, 0},
        {"Triangle", "cone", {0.16f, 0.14f, 0.02f}, {0, -0.06f, 0.1f}, {180, 0, 0}, 1}}},
      {ItemType::Neck, "knit_scarf", false,
       {{"Wrap", "torus", {0.26f, 0.26f, 0.1f}, {0, 0.02f, 0}, kNoTurn, 0},
        {"Fringe", "box", {0.09f, 0.05f, 0.03f}, {0.06f, -0.2f, 0.11f}, kNoTurn, 1}}},
      {ItemType::Neck, "silk_scarf", false,
       {{"Wrap", "torus", {0.22f, 0.22f, 0.05f}, {0, 0.02f, 0}, kNoTurn, 0},
        {"Bow", "sphere", {0.08f, 0.05f, 0.03f}, {0.05f, -0.03f, 0.1f}, kNoTurn, 1}}},
      {ItemType::Neck, "feather_boa", false,
       {{"Boa", "torus", {0.28f, 0.28f, 0.1f}, {0, -0.02f, 0.02f}, {20, 0, 0}, 0},
        {"Plume", "sphere", {0.09f, 0.12f, 0.06f}, {0.12f, -0.14f, 0.1f}, kNoTurn, 1}}},
  };
  return shapes;
}

const Shape* FindShape(ItemType kind, std::string_view name) {
  for (const Shape& s : Shapes())
    if (s.kind == kind && name == s.name) return &s;
  return nullptr;
}

std::unique_ptr<platform::SceneObject> MakePart(const Part& part, float scale,
                                               const std::shared_ptr<platform::Material>& main,
                                               const std::shared_ptr<platform::Material>& second) {
  auto object = std::make_unique<platform::SceneObject>(part.name);
  object->transform.localPosition = part.offset * scale;
  object->transform.localRotation = glm::quat(glm::radians(part.rotation));
  auto* renderer = object->AddComponent<platform::Renderer>();
  renderer->mesh = part.mesh;
  renderer->size = part.size * scale;
  renderer->material = part.slot == 0 ? main : second;
  return object;
}

std::shared_ptr<platform::Material> SecondMaterial(const ItemLook& look) {
  auto material = std::make_shared<platform::Material>(look.name + "_Trim");
  material->setColor(look.secondary);
  return material;
}

std::shared_ptr<platform::Material> MainMaterial(const ItemLook& look) {
  if (look.material) return look.material;
  auto material = std::make_shared<platform::Material>(look.name);
  material->setColor(look.primary);
  return material;
}

void AddParts(platform::SceneObject& parent, const Shape& shape, const ItemLook& look,
              const std::shared_ptr<platform::Material>& main) {
  auto second = SecondMaterial(look);
  for (const Part& part : shape.parts) parent.AddChild(MakePart(part, look.size, main, second));
}

// The kind's type field of the Item, from the look's member name.
bool SetItemType(Item& item, ItemType kind, const std::string& typeName, std::string& error) {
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

const Shape* CheckedShape(ItemType kind, const ItemLook& look, std::string& error) {
  const Shape* shape = FindShape(kind, look.shape);
  if (!shape) error = "the look '" + look.name + "' has the unknown " + std::string(EnumName(kind)) + " shape '" + look.shape + "'";
  return shape;
}

bool ReadColorList(const Json& node, ItemLook& look, std::string& error) {
  if (!node.is_array() || node.size() != 2 || !node[0].is_string() || !node[1].is_string() ||
      !platform::ParseHtmlColor(node[0].get<std::string>(), look.primary) ||
      !platform::ParseHtmlColor(node[1].get<std::string>(), look.secondary)) {
    error = "\"colors\" is not two \"#RRGGBB\" colours";
    return false;
  }
  return true;
}

bool ReadLook(const Json& node, ItemLook& look, std::string& error) {
  if (!node.is_object()) {
    error = "is not a JSON object";
    return false;
  }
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
  if (auto it = node.find("colors"); it == node.end() || !ReadColorList(*it, look, error)) {
    if (error.empty()) error = "has no \"colors\"";
    return false;
  }
  if (auto it = node.find("size"); it != node.end()) {
    if (!it->is_number() || it->get<float>() <= 0) {
      error = "\"size\" is not a positive number";
      return false;
    }
    look.size = it->get<float>();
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
    if (auto s = it->find("spacing"); s != it->end() && s->is_number()) pair.spacing = s->get<float>();
    if (pair.left.empty() || pair.right.empty() || pair.left == pair.right) {
      error = "\"pair\" needs two different names";
      return false;
    }
    look.pair = pair;
  }
  return true;
}

}  // namespace

const ItemLook* ItemLookFile::Find(std::string_view name) const {
  for (const ItemLook& look : looks)
    if (look.name == name) return &look;
  return nullptr;
}

bool LooksFromText(std::string_view text, ItemLookFile& out, std::string& error) {
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  auto kind = doc.find("kind");
  std::optional<ItemType> itemType;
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
      error = "looks[" + std::to_string(i) + "]" + (look.name.empty() ? "" : " (" + look.name + ")") + " " + why;
      return false;
    }
    file.looks.push_back(std::move(look));
  }
  out = std::move(file);
  return true;
}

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

std::unique_ptr<platform::SceneObject> BuildWearable(ItemType kind, const ItemLook& look, std::string& error) {
  const Shape* shape = CheckedShape(kind, look, error);
  if (!shape) return nullptr;
  auto root = std::make_unique<platform::SceneObject>(look.name);
  auto* item = root->AddComponent<Item>();
  item->itemType = kind;
  item->wearType = look.wearType;
  item->itemId = look.itemId;
  item->typeGroup = look.typeGroup;
  if (!SetItemType(*item, kind, look.type, error)) return nullptr;
  auto main = MainMaterial(look);
  item->mate = main;
  item->hairTex = look.hairTexture;
  if (look.wearType == WearType::AdvancedType) {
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
    for (const auto& [side, x] : {std::pair{look.pair->left, -0.5f}, std::pair{look.pair->right, 0.5f}}) {
      auto* shoe = pair->AddChild(std::make_unique<platform::SceneObject>(side));
      shoe->transform.localPosition = glm::vec3(x * look.pair->spacing, 0, 0);
      AddParts(*shoe, *shape, look, main);
    }
  } else if (!shape->painted && look.wearType != WearType::MaterialType) {
    AddParts(*root, *shape, look, main);
  }
  return root;
}

std::unique_ptr<platform::SceneObject> BuildDisplay(ItemType kind, const ItemLook& look, std::string& error) {
  const Shape* shape = CheckedShape(kind, look, error);
  if (!shape) return nullptr;
  auto root = std::make_unique<platform::SceneObject>(look.name + "_Deco");
  auto main = MainMaterial(look);
  if (kind == ItemType::Shoe) {
    const float spacing = look.pair ? look.pair->spacing : 0.18f;
    for (float x : {-0.5f, 0.5f}) {
      auto* shoe = root->AddChild(std::make_unique<platform::SceneObject>(x < 0 ? "Left" : "Right"));
      shoe->transform.localPosition = glm::vec3(x * spacing, 0, 0);
      AddParts(*shoe, *shape, look, main);
    }
  } else {
    AddParts(*root, *shape, look, main);
  }
  return root;
}

std::vector<std::string_view> ShapesOf(ItemType kind) {
  std::vector<std::string_view> names;
  for (const Shape& s : Shapes())
    if (s.kind == kind) names.push_back(s.name);
  return names;
}

bool IsShapeOf(ItemType kind, std::string_view shape) { return FindShape(kind, shape) != nullptr; }

bool IsPaintedShape(std::string_view shape) {
  for (const Shape& s : Shapes())
    if (shape == s.name) return s.painted;
  return false;
}

}  // namespace game
