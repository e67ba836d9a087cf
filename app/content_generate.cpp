// The authored first version of the game's item content. Every item belongs to a family
// (the name's prefix: "HeadPhone", "Trouser", "Swim" ...); a family cycles through styles,
// and a style fixes the item's shape, how it is worn, its texture pattern and how well it
// suits each theme. Each item then leans towards one of its style's best themes, which
// also picks its colours, and gets a small deterministic variation, so no two items of a
// style are quite the same. Currencies: the gift items are Event items; enough FREE items
// that every theme has a free one on the first shelf of each group; some ADS; the rest
// are sold for gold at a price that follows how good the item is.
#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <ostream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/content_tool.h"
#include "catalog/catalog_json.h"
#include "catalog/catalog_validate.h"
#include "catalog/content_rules.h"
#include "catalog/item_look.h"
#include "platform/prefab.h"
#include "platform/text.h"

namespace content_tool {
namespace {

using game::Currency;
using game::ItemType;
using game::ThemePool;
using game::WearType;
using OrderedJson = nlohmann::ordered_json;

// Scores in theme order: Modern, School, Universe, Ancient, Summer, Sport, Holiday, Beach.
using Profile = std::array<int, game::kThemeCount>;

struct Style {
  const char* name;
  const char* shape;
  WearType wear;
  const char* pattern;  // texture pattern of the item's material; "" for a plain colour
  Profile profile;
};

struct Family {
  const char* prefix;
  std::vector<const char*> styles;  // cycled by the number in the member's name
};

struct KindContent {
  int idCode;     // item numbers are idCode * 100 + the member's value
  int basePrice;  // gold for an average item
  int maxScore;
  std::vector<Style> styles;
  std::vector<Family> families;
};

constexpr WearType kModel = WearType::ModelType;
constexpr WearType kPaint = WearType::MaterialType;
constexpr WearType kRig = WearType::AdvancedType;

template <class T>
const KindContent& ContentOf();

template <>
const KindContent& ContentOf<game::HatType>() {
  static const KindContent c{7, 120, 5,
                             {{"studio", "headphones", kModel, "", {4, 3, 2, 1, 2, 2, 2, 1}},
                              {"sport_phones", "headphones", kModel, "stripes", {3, 2, 1, 1, 3, 5, 1, 3}},
                              {"neon_phones", "headphones", kModel, "glow", {4, 2, 5, 1, 3, 2, 3, 2}},
                              {"cat_phones", "headphones", kModel, "dots", {3, 4, 2, 1, 2, 1, 4, 2}},
                              {"royal_phones", "headphones", kModel, "metal", {3, 1, 2, 3, 1, 1, 3, 1}},
                              {"plain_band", "hairband", kModel, "", {3, 4, 1, 2, 3, 2, 2, 3}},
                              {"flower_band", "hairband", kModel, "floral", {2, 2, 1, 3, 5, 1, 2, 5}},
                              {"sweatband", "hairband", kModel, "stripes", {2, 2, 1, 1, 3, 5, 1, 3}},
                              {"jewel_band", "hairband", kModel, "sequins", {4, 1, 3, 4, 1, 1, 4, 1}},
                              {"ribbon_bow", "bow", kModel, "", {3, 5, 1, 2, 3, 1, 3, 2}},
                              {"velvet_bow", "bow", kModel, "velvet", {3, 2, 1, 3, 1, 1, 5, 1}},
                              {"polka_bow", "bow", kModel, "dots", {3, 3, 1, 1, 4, 2, 2, 4}},
                              {"star_bow", "bow", kModel, "stars", {2, 2, 5, 1, 2, 1, 3, 1}},
                              {"cap", "cap", kModel, "", {3, 4, 1, 1, 4, 5, 1, 3}},
                              {"top_hat", "top_hat", kModel, "", {4, 1, 1, 4, 1, 0, 4, 0}},
                              {"beanie", "beanie", kModel, "knit", {3, 4, 1, 1, 0, 3, 4, 0}},
                              {"sun_hat", "sun_hat", kModel, "", {3, 1, 0, 1, 5, 1, 1, 5}},
                              {"crown", "crown", kModel, "metal", {3, 1, 2, 5, 1, 0, 4, 0}},
                              {"helmet", "helmet", kModel, "stripes", {1, 2, 2, 1, 1, 5, 0, 1}},
                              {"space_helmet", "space_helmet", kModel, "glow", {2, 1, 5, 0, 0, 1, 1, 0}},
                              {"witch_hat", "witch_hat", kModel, "", {1, 1, 2, 3, 0, 0, 5, 0}},
                              {"santa_hat", "santa_hat", kModel, "", {1, 1, 0, 0, 0, 0, 5, 0}},
                              {"laurel", "laurel", kModel, "leaves", {1, 1, 1, 5, 2, 2, 1, 1}},
                              {"beret", "beret", kModel, "", {5, 3, 1, 2, 1, 0, 2, 1}},
                              {"graduation_cap", "graduation_cap", kModel, "", {2, 5, 1, 1, 0, 0, 1, 0}},
                              {"straw_hat", "straw_hat", kModel, "weave", {1, 1, 0, 2, 5, 1, 1, 5}}},
                             {{"HeadPhone", {"studio", "sport_phones", "neon_phones", "cat_phones", "royal_phones"}},
                              {"Band", {"plain_band", "flower_band", "sweatband", "jewel_band"}},
                              {"Bow", {"ribbon_bow", "velvet_bow", "polka_bow", "star_bow"}},
                              {"Hat",
                               {"cap", "top_hat", "beanie", "sun_hat", "crown", "helmet", "space_helmet", "witch_hat",
                                "santa_hat", "laurel", "beret", "graduation_cap", "straw_hat"}}}};
  return c;
}

template <>
const KindContent& ContentOf<game::SkirtType>() {
  static const KindContent c{11, 140, 5,
                             {{"mini_skirt", "skirt_short", kModel, "", {4, 3, 2, 1, 4, 2, 3, 3}},
                              {"maxi_skirt", "skirt_long", kRig, "floral", {4, 2, 1, 4, 3, 0, 3, 2}},
                              {"tutu", "tutu", kModel, "tulle", {2, 2, 3, 1, 1, 1, 5, 1}},
                              {"pleated_skirt", "pleated_skirt", kModel, "plaid", {3, 5, 1, 1, 2, 2, 2, 1}},
                              {"grass_skirt", "grass_skirt", kModel, "leaves", {0, 0, 1, 2, 5, 0, 2, 5}},
                              {"toga_skirt", "toga_skirt", kRig, "linen", {1, 1, 2, 5, 2, 0, 1, 1}},
                              {"jeans", "painted_legs", kPaint, "denim", {4, 4, 1, 1, 2, 2, 2, 2}},
                              {"suit_pants", "painted_legs", kPaint, "solid", {5, 2, 2, 2, 0, 0, 3, 0}},
                              {"sweatpants", "painted_legs", kPaint, "stripes", {2, 3, 1, 0, 1, 5, 1, 1}},
                              {"cargo_pants", "painted_legs", kPaint, "canvas", {2, 2, 2, 2, 3, 3, 1, 3}},
                              {"galaxy_pants", "painted_legs", kPaint, "galaxy", {2, 1, 5, 0, 1, 1, 2, 0}},
                              {"harem_pants", "painted_legs", kPaint, "paisley", {1, 0, 2, 5, 3, 0, 1, 2}},
                              {"shorts", "painted_shorts", kPaint, "solid", {2, 2, 1, 1, 5, 4, 0, 5}},
                              {"plaid_trousers", "painted_legs", kPaint, "plaid", {3, 5, 0, 1, 0, 1, 4, 0}},
                              {"swim_bottom", "painted_swim_bottom", kPaint, "tropical", {0, 0, 1, 0, 5, 2, 0, 5}}},
                             {{"Skirt", {"mini_skirt", "maxi_skirt", "tutu", "pleated_skirt", "grass_skirt", "toga_skirt"}},
                              {"Trouser",
                               {"jeans", "suit_pants", "sweatpants", "cargo_pants", "galaxy_pants", "harem_pants",
                                "shorts", "plaid_trousers"}},
                              {"Swim", {"swim_bottom"}}}};
  return c;
}

template <>
const KindContent& ContentOf<game::ShirtType>() {
  static const KindContent c{9, 140, 5,
                             {{"tee", "painted_top", kPaint, "solid", {4, 4, 2, 1, 4, 3, 2, 3}},
                              {"blouse", "painted_top", kPaint, "silk", {5, 3, 1, 2, 2, 0, 3, 1}},
                              {"school_shirt", "painted_top", kPaint, "collar", {2, 5, 1, 1, 1, 1, 1, 0}},
                              {"jersey", "painted_top", kPaint, "stripes", {2, 2, 1, 0, 2, 5, 1, 2}},
                              {"aloha_shirt", "painted_top", kPaint, "tropical", {1, 0, 1, 1, 5, 0, 2, 5}},
                              {"tank_top", "painted_top", kPaint, "solid", {3, 1, 1, 1, 5, 4, 0, 4}},
                              {"party_top", "painted_top", kPaint, "sequins", {4, 0, 3, 1, 2, 0, 5, 1}},
                              {"space_tee", "painted_top", kPaint, "galaxy", {2, 2, 5, 0, 1, 1, 2, 0}},
                              {"tunic", "painted_top", kPaint, "linen", {1, 1, 2, 5, 2, 1, 1, 2}},
                              {"long_coat", "coat", kRig, "wool", {5, 3, 1, 2, 0, 0, 4, 0}},
                              {"jacket", "jacket", kRig, "", {4, 4, 2, 1, 1, 3, 2, 1}},
                              {"sweater", "sweater", kRig, "knit", {3, 4, 1, 1, 0, 1, 5, 0}},
                              {"armor", "armor", kModel, "metal", {1, 0, 3, 5, 0, 2, 1, 0}},
                              {"space_suit", "space_suit", kRig, "glow", {1, 1, 5, 0, 0, 2, 1, 0}},
                              {"bikini_top", "painted_swim_top", kPaint, "tropical", {0, 0, 1, 0, 5, 2, 0, 5}},
                              {"rash_guard", "painted_swim_top", kPaint, "stripes", {1, 0, 1, 0, 4, 4, 0, 5}}},
                             {{"Shirt",
                               {"tee", "blouse", "school_shirt", "jersey", "aloha_shirt", "tank_top", "party_top",
                                "space_tee", "tunic"}},
                              {"Coat", {"long_coat", "jacket", "sweater", "armor", "space_suit"}},
                              {"Swim", {"bikini_top", "rash_guard"}}}};
  return c;
}

template <>
const KindContent& ContentOf<game::ShoeType>() {
  static const KindContent c{8, 130, 5,
                             {{"sneaker", "sneaker", kModel, "", {4, 4, 2, 1, 3, 5, 2, 3}},
                              {"boot", "boot", kModel, "leather", {4, 2, 2, 3, 0, 1, 5, 0}},
                              {"heel", "heel", kModel, "gloss", {5, 1, 2, 2, 2, 0, 4, 1}},
                              {"sandal", "sandal", kModel, "leather", {2, 1, 1, 4, 5, 1, 1, 5}},
                              {"flip_flop", "flip_flop", kModel, "", {1, 0, 0, 1, 5, 1, 0, 5}},
                              {"space_boot", "space_boot", kModel, "glow", {2, 1, 5, 1, 0, 1, 2, 0}},
                              {"cleat", "cleat", kModel, "stripes", {1, 2, 1, 0, 2, 5, 0, 2}},
                              {"loafer", "loafer", kModel, "leather", {4, 5, 1, 2, 1, 0, 2, 0}}},
                             {{"Shoe", {"sneaker", "boot", "heel", "sandal", "flip_flop", "space_boot", "cleat", "loafer"}}}};
  return c;
}

template <>
const KindContent& ContentOf<game::EmotionType>() {
  static const KindContent c{2, 80, 5,
                             {{"smile", "face", kPaint, "face:smile", {3, 3, 3, 3, 3, 3, 3, 3}},
                              {"grin", "face", kPaint, "face:grin", {3, 3, 2, 2, 4, 4, 3, 4}},
                              {"wink", "face", kPaint, "face:wink", {4, 2, 2, 1, 4, 2, 3, 3}},
                              {"laugh", "face", kPaint, "face:laugh", {2, 3, 2, 1, 4, 3, 4, 4}},
                              {"blush", "face", kPaint, "face:blush", {3, 4, 1, 2, 3, 1, 4, 2}},
                              {"cool", "face", kPaint, "face:cool", {5, 2, 3, 1, 4, 3, 2, 4}},
                              {"surprised", "face", kPaint, "face:surprised", {2, 3, 5, 2, 1, 2, 2, 1}},
                              {"kiss", "face", kPaint, "face:kiss", {4, 1, 2, 2, 3, 1, 5, 3}},
                              {"sleepy", "face", kPaint, "face:sleepy", {1, 4, 1, 2, 2, 0, 2, 2}},
                              {"star_eyes", "face", kPaint, "face:star_eyes", {3, 2, 5, 1, 2, 2, 4, 1}},
                              {"heart_eyes", "face", kPaint, "face:heart_eyes", {4, 2, 2, 1, 3, 1, 5, 3}},
                              {"proud", "face", kPaint, "face:proud", {3, 2, 2, 5, 1, 4, 2, 1}},
                              {"calm", "face", kPaint, "face:calm", {3, 3, 2, 4, 2, 1, 2, 2}},
                              {"cheeky", "face", kPaint, "face:cheeky", {3, 3, 2, 1, 4, 2, 3, 4}},
                              {"focused", "face", kPaint, "face:focused", {2, 4, 3, 2, 1, 5, 1, 1}},
                              {"dreamy", "face", kPaint, "face:dreamy", {3, 2, 4, 3, 2, 0, 3, 2}},
                              {"sunny", "face", kPaint, "face:sunny", {2, 2, 1, 1, 5, 3, 2, 5}},
                              {"shy", "face", kPaint, "face:shy", {2, 4, 2, 3, 2, 1, 3, 2}},
                              {"fierce", "face", kPaint, "face:fierce", {5, 1, 3, 3, 1, 4, 1, 1}},
                              {"cheerful", "face", kPaint, "face:cheerful", {3, 3, 2, 1, 3, 4, 4, 3}},
                              {"mystic", "face", kPaint, "face:mystic", {2, 1, 5, 4, 1, 0, 3, 1}},
                              {"sparkle", "face", kPaint, "face:sparkle", {4, 2, 3, 1, 3, 1, 5, 3}}},
                             {{"Emotion",
                               {"smile", "grin", "wink", "laugh", "blush", "cool", "surprised", "kiss", "sleepy",
                                "star_eyes", "heart_eyes", "proud", "calm", "cheeky", "focused", "dreamy", "sunny", "shy",
                                "fierce", "cheerful", "mystic", "sparkle"}}}};
  return c;
}

template <>
const KindContent& ContentOf<game::HairType>() {
  static const KindContent c{6, 160, 5,
                             {{"short_cut", "hair_short", kModel, "strands", {4, 3, 2, 2, 3, 4, 2, 3}},
                              {"long_waves", "hair_long", kModel, "strands", {4, 3, 2, 4, 3, 1, 4, 3}},
                              {"ponytail", "ponytail", kModel, "strands", {3, 4, 2, 2, 4, 5, 2, 4}},
                              {"high_bun", "bun", kModel, "strands", {4, 3, 2, 5, 2, 2, 4, 1}},
                              {"pigtails", "pigtails", kModel, "strands", {2, 5, 2, 1, 3, 2, 3, 3}},
                              {"curls", "curly", kModel, "curls", {3, 2, 3, 2, 4, 1, 3, 4}},
                              {"afro", "afro", kModel, "curls", {4, 2, 4, 2, 3, 2, 3, 3}},
                              {"bob", "bob", kModel, "strands", {5, 4, 3, 2, 2, 2, 2, 2}},
                              {"braid", "braid", kModel, "braid", {2, 4, 2, 4, 3, 3, 3, 3}}},
                             {{"Hair",
                               {"short_cut", "long_waves", "ponytail", "high_bun", "pigtails", "curls", "afro", "bob",
                                "braid"}}}};
  return c;
}

template <>
const KindContent& ContentOf<game::FullDressType>() {
  static const KindContent c{10, 300, 10,
                             {{"a_line_dress", "dress_a_line", kRig, "", {7, 5, 3, 4, 6, 2, 6, 4}},
                              {"ball_gown", "gown", kRig, "satin", {9, 2, 4, 6, 2, 0, 9, 1}},
                              {"mini_dress", "mini_dress", kRig, "", {8, 4, 4, 2, 7, 3, 6, 6}},
                              {"toga", "toga", kRig, "linen", {3, 2, 4, 10, 5, 1, 3, 4}},
                              {"kimono", "kimono", kRig, "floral", {4, 3, 2, 9, 3, 1, 7, 2}},
                              {"space_dress", "space_dress", kRig, "galaxy", {4, 2, 10, 1, 2, 2, 5, 1}},
                              {"sun_dress", "sun_dress", kRig, "floral", {4, 3, 1, 3, 10, 2, 2, 9}},
                              {"party_dress", "party_dress", kRig, "sequins", {7, 2, 5, 2, 3, 0, 10, 2}},
                              {"uniform_dress", "school_uniform", kRig, "plaid", {3, 10, 2, 2, 2, 3, 2, 1}},
                              {"tennis_dress", "tennis_dress", kRig, "stripes", {3, 4, 2, 1, 6, 10, 1, 5}}},
                             {{"Dress",
                               {"a_line_dress", "ball_gown", "mini_dress", "toga", "kimono", "space_dress", "sun_dress",
                                "party_dress", "uniform_dress", "tennis_dress"}}}};
  return c;
}

template <>
const KindContent& ContentOf<game::GlassType>() {
  static const KindContent c{1, 100, 5,
                             {{"round_glasses", "round_glasses", kModel, "", {4, 5, 2, 3, 1, 1, 2, 1}},
                              {"sunglasses", "sunglasses", kModel, "gloss", {5, 1, 2, 1, 5, 3, 1, 5}},
                              {"heart_glasses", "heart_glasses", kModel, "", {3, 1, 2, 1, 4, 0, 5, 3}},
                              {"star_glasses", "star_glasses", kModel, "glitter", {2, 1, 5, 1, 2, 1, 4, 1}},
                              {"goggles", "goggles", kModel, "", {1, 2, 2, 0, 3, 5, 0, 4}},
                              {"visor", "visor", kModel, "glow", {3, 1, 5, 0, 2, 3, 1, 1}},
                              {"monocle", "monocle", kModel, "metal", {3, 2, 1, 5, 0, 0, 3, 0}},
                              {"cat_eye", "cat_eye", kModel, "gloss", {5, 2, 2, 2, 3, 1, 3, 2}}},
                             {{"Glass",
                               {"round_glasses", "sunglasses", "heart_glasses", "star_glasses", "goggles", "visor",
                                "monocle", "cat_eye"}}}};
  return c;
}

template <>
const KindContent& ContentOf<game::BagType>() {
  static const KindContent c{3, 150, 5,
                             {{"handbag", "handbag", kModel, "leather", {5, 2, 2, 3, 3, 1, 4, 2}},
                              {"backpack", "backpack", kModel, "canvas", {3, 5, 2, 1, 2, 4, 1, 2}},
                              {"clutch", "clutch", kModel, "sequins", {5, 1, 3, 2, 2, 0, 5, 1}},
                              {"tote", "tote", kModel, "weave", {3, 3, 1, 1, 5, 1, 2, 5}},
                              {"sport_bag", "sport_bag", kModel, "stripes", {2, 3, 1, 0, 2, 5, 1, 3}},
                              {"satchel", "satchel", kModel, "leather", {3, 4, 1, 4, 1, 1, 2, 1}},
                              {"space_pack", "space_pack", kModel, "glow", {2, 2, 5, 0, 1, 2, 2, 0}},
                              {"basket", "basket", kModel, "weave", {1, 1, 0, 5, 4, 0, 3, 4}}},
                             {{"Bag",
                               {"handbag", "backpack", "clutch", "tote", "sport_bag", "satchel", "space_pack", "basket"}}}};
  return c;
}

template <>
const KindContent& ContentOf<game::WingType>() {
  static const KindContent c{4, 400, 5,
                             {{"angel_wings", "angel_wings", kModel, "feathers", {3, 2, 3, 4, 2, 1, 5, 2}},
                              {"butterfly_wings", "butterfly_wings", kModel, "dots", {3, 3, 2, 2, 5, 1, 3, 4}},
                              {"bat_wings", "bat_wings", kModel, "", {2, 1, 3, 2, 0, 1, 5, 0}},
                              {"fairy_wings", "fairy_wings", kModel, "glitter", {3, 3, 4, 3, 4, 1, 4, 3}},
                              {"dragon_wings", "dragon_wings", kModel, "scales", {2, 1, 4, 5, 1, 2, 3, 1}},
                              {"jet_pack", "jet_pack", kModel, "metal", {2, 2, 5, 0, 1, 4, 1, 1}},
                              {"feather_wings", "feather_wings", kModel, "feathers", {4, 1, 2, 4, 2, 1, 4, 2}}},
                             {{"Wing",
                               {"angel_wings", "butterfly_wings", "bat_wings", "fairy_wings", "dragon_wings", "jet_pack",
                                "feather_wings"}}}};
  return c;
}

template <>
const KindContent& ContentOf<game::NeckType>() {
  static const KindContent c{5, 110, 5,
                             {{"charm_necklace", "necklace", kModel, "metal", {4, 3, 2, 3, 3, 1, 3, 3}},
                              {"pendant", "pendant", kModel, "gloss", {4, 2, 3, 3, 2, 1, 3, 2}},
                              {"pearls", "pearls", kModel, "pearl", {5, 2, 1, 4, 2, 0, 4, 1}},
                              {"choker", "choker", kModel, "velvet", {5, 2, 3, 1, 2, 1, 3, 1}},
                              {"medal", "medal", kModel, "metal", {1, 3, 1, 2, 1, 5, 1, 1}},
                              {"lei", "lei", kModel, "floral", {1, 1, 0, 1, 5, 1, 2, 5}},
                              {"chain", "chain", kModel, "metal", {4, 2, 3, 2, 2, 2, 2, 2}},
                              {"torc", "torc", kModel, "metal", {2, 1, 2, 5, 1, 1, 2, 1}},
                              {"wool_scarf", "scarf", kModel, "wool", {4, 4, 1, 2, 0, 1, 4, 0}},
                              {"long_scarf", "long_scarf", kModel, "stripes", {3, 3, 1, 2, 0, 0, 5, 0}},
                              {"bandana", "bandana", kModel, "paisley", {3, 2, 1, 1, 4, 3, 1, 4}},
                              {"knit_scarf", "knit_scarf", kModel, "knit", {2, 4, 1, 1, 0, 1, 5, 0}},
                              {"silk_scarf", "silk_scarf", kModel, "silk", {5, 2, 2, 3, 2, 0, 3, 2}},
                              {"feather_boa", "feather_boa", kModel, "feathers", {4, 0, 3, 1, 1, 0, 5, 1}}},
                             {{"Necklace",
                               {"charm_necklace", "pendant", "pearls", "choker", "medal", "lei", "chain", "torc"}},
                              {"Scarf", {"wool_scarf", "long_scarf", "bandana", "knit_scarf", "silk_scarf", "feather_boa"}}}};
  return c;
}

// Colours of each theme, as "#RRGGBB".
const std::array<std::array<const char*, 4>, game::kThemeCount> kThemePalettes = {{
    {"#1B1B1F", "#F4F4F4", "#9AA0A6", "#E8B4A0"},  // Modern
    {"#1F3A68", "#F7F7F2", "#7A1F2B", "#2E5E3E"},  // School
    {"#5B2A86", "#C0C6D0", "#3FD0E0", "#101840"},  // Universe
    {"#D4A017", "#F1E6C8", "#B5553A", "#6B7A3A"},  // Ancient
    {"#FF6F61", "#FFD23F", "#7FE0B5", "#62B6FF"},  // Summer
    {"#E53935", "#1E88E5", "#9BE15D", "#FF8F00"},  // Sport
    {"#C8102E", "#0B6E4F", "#E6B800", "#FAFAFA"},  // Holiday
    {"#2EC4B6", "#F2D49B", "#0077B6", "#FF8FAB"},  // Beach
}};
const std::array<const char*, 8> kNaturalHair = {"#1C1A19", "#3B2A20", "#6B4A2E", "#8E3B1F",
                                                 "#E0C07A", "#EDE6D6", "#B23A1A", "#4A3728"};
const std::array<const char*, 5> kFantasyHair = {"#F78FB3", "#B39DDB", "#4FC3F7", "#80CBC4", "#CFD8DC"};

uint32_t Hash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (char c : text) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  // Spread the bits, so near names differ everywhere.
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

glm::vec4 Color(const char* html) {
  glm::vec4 c(1.0f);
  platform::ParseHtmlColor(html, c);
  return c;
}

// The family and style of a member, from its name ("Trouser12" -> Trouser, number 12).
const Style* StyleOf(const KindContent& content, std::string_view name) {
  const Family* best = nullptr;
  for (const Family& f : content.families) {
    const std::string_view prefix = f.prefix;
    if (name.substr(0, prefix.size()) != prefix) continue;
    const std::string_view rest = name.substr(prefix.size());
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    if (!best || prefix.size() > std::string_view(best->prefix).size()) best = &f;
  }
  if (!best) return nullptr;
  const int number = std::stoi(std::string(name.substr(std::string_view(best->prefix).size())));
  const char* styleName = best->styles[static_cast<size_t>(number - 1) % best->styles.size()];
  for (const Style& s : content.styles)
    if (std::string_view(s.name) == styleName) return &s;
  return nullptr;
}

// The theme an item leans to: one of its style's three best, by the item's name.
int AccentTheme(const Profile& profile, uint32_t hash) {
  std::array<int, game::kThemeCount> order{};
  for (int t = 0; t < game::kThemeCount; ++t) order[static_cast<size_t>(t)] = t;
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return profile[static_cast<size_t>(a)] > profile[static_cast<size_t>(b)]; });
  return order[hash % 3];
}

Profile Scores(const Style& style, int maxScore, uint32_t hash, int accent) {
  Profile scores{};
  for (int t = 0; t < game::kThemeCount; ++t) {
    int s = style.profile[static_cast<size_t>(t)];
    if (s > 0) {
      const uint32_t roll = (hash >> (t * 3)) % 5;
      s += roll == 0 ? -1 : (roll == 4 ? 1 : 0);
      if (t == accent) s += maxScore > 5 ? 2 : 1;
      s = std::clamp(s, 1, maxScore);
    }
    scores[static_cast<size_t>(t)] = s;
  }
  return scores;
}

// Gold follows how widely an item scores and how finely it is made: a quarter of the items
// are budget pieces, a quarter premium ones; rigged clothes cost a little more.
int Price(const KindContent& content, const Profile& scores, WearType wear, uint32_t hash) {
  int sum = 0;
  for (int s : scores) sum += s;
  const double quality = static_cast<double>(sum) / (game::kThemeCount * content.maxScore);
  constexpr double kTiers[] = {0.7, 1.0, 1.0, 1.6};
  const double tier = kTiers[(hash >> 20) % 4];
  const double price = content.basePrice * tier * (0.6 + 0.9 * quality) * (wear == kRig ? 1.15 : 1.0);
  return std::max(30, static_cast<int>(price / 10.0 + 0.5) * 10);
}

std::set<int32_t> GiftItems() {
  std::set<int32_t> ids;
  for (const auto& gift : game::content::kDailyGifts) ids.insert(gift.items.begin(), gift.items.end());
  for (const auto& gift : game::content::kOnlineGifts) ids.insert(gift.items.begin(), gift.items.end());
  return ids;
}

std::string Address(std::string_view kind, std::string_view name, std::string_view part) {
  return "Items/" + std::string(kind) + "/" + std::string(name) + "/" + std::string(part);
}

// Everything generated for one kind.
template <class T>
struct KindOutput {
  game::CatalogOf<T> catalog;
  game::IconCatalogOf<T> icons;
  game::ItemLookFile looks;
};

// FREE records so that each theme has one scoring above 0 among the records of `group`
// (0: all): the record covering most themes still without one, the plainest first.
template <class T>
void ChooseFree(std::vector<game::RecordOf<T>>& list, int32_t group, size_t limit) {
  std::set<int> uncovered;
  for (int t = 0; t < game::kThemeCount; ++t) uncovered.insert(t);
  auto inGroup = [&](const game::RecordOf<T>& r) {
    return r.type != T::None && r.currency != Currency::Event && (group == 0 || r.typeGroupValue() == group);
  };
  for (const auto& r : list)
    if (inGroup(r) && r.currency == Currency::FREE)
      for (const auto& m : r.mappingList)
        if (m.score > 0) uncovered.erase(static_cast<int>(m.theme));
  for (size_t chosen = 0; !uncovered.empty() && chosen < limit; ++chosen) {
    game::RecordOf<T>* best = nullptr;
    int bestCover = 0, bestSum = 0;
    for (auto& r : list) {
      if (!inGroup(r) || r.currency != Currency::COIN) continue;
      int cover = 0, sum = 0;
      for (const auto& m : r.mappingList) {
        sum += m.score;
        if (m.score > 0 && uncovered.count(static_cast<int>(m.theme))) ++cover;
      }
      if (cover > bestCover || (cover == bestCover && cover > 0 && sum < bestSum)) {
        best = &r;
        bestCover = cover;
        bestSum = sum;
      }
    }
    if (!best) break;
    best->currency = Currency::FREE;
    best->price = 0;
    for (const auto& m : best->mappingList)
      if (m.score > 0) uncovered.erase(static_cast<int>(m.theme));
  }
}

template <class T>
KindOutput<T> GenerateKind(const std::set<int32_t>& gifts, std::ostream& err, bool& ok) {
  using Traits = game::KindTraits<T>;
  const KindContent& content = ContentOf<T>();
  const ItemType kind = Traits::kind;
  const std::string kindName(game::EnumName(kind));
  KindOutput<T> out;
  out.looks.kind = kind;
  auto& list = Traits::List(out.catalog);
  const ThemePool themeOrder[] = {ThemePool::Modern, ThemePool::School, ThemePool::Universe, ThemePool::Ancient,
                                  ThemePool::Summer, ThemePool::Sport,  ThemePool::Holiday,  ThemePool::Beach};
  for (size_t v = 0; v < game::EnumCount<T>(); ++v) {
    const T type = static_cast<T>(v);
    const std::string name(game::EnumName(type));
    game::RecordOf<T> record;
    record.type = type;
    record.itemId = content.idCode * 100 + static_cast<int32_t>(v);
    typename Traits::IconRecord icon;
    icon.type = type;
    icon.icon = std::make_shared<platform::Sprite>();
    icon.icon->name = "Icon_" + name;
    auto iconTexture = std::make_shared<platform::Texture>();
    if (type == T::None) {
      record.currency = Currency::FREE;
      for (ThemePool t : themeOrder) record.mappingList.emplace_back(t, 0);
      iconTexture->pattern = "icon:none";
      iconTexture->colors = {Color("#BDBDBD"), Color("#FFFFFF")};
      icon.icon->texture = iconTexture;
      list.push_back(std::move(record));
      Traits::Icons(out.icons).push_back(std::move(icon));
      continue;
    }
    const Style* style = StyleOf(content, name);
    if (!style || !game::IsShapeOf(kind, style->shape)) {
      err << kindName << " " << name << ": no style or shape for this member\n";
      ok = false;
      continue;
    }
    const uint32_t hash = Hash(kindName + "/" + name);
    const int accent = AccentTheme(style->profile, hash);
    const Profile scores = Scores(*style, content.maxScore, hash, accent);
    for (ThemePool t : themeOrder) record.mappingList.emplace_back(t, scores[static_cast<size_t>(t)]);
    if constexpr (game::kHasTypeGroup<T>) {
      const std::string_view n = name;
      if constexpr (std::is_same_v<T, game::HatType>) {
        record.typeGroup = n.starts_with("HeadPhone") ? 1 : (n.starts_with("Hat") ? 2 : 3);
      } else {
        record.typeGroup = n.starts_with("Necklace") ? 1 : 2;
      }
    }
    record.currency = gifts.count(record.itemId) ? Currency::Event : Currency::COIN;
    record.price = record.currency == Currency::COIN ? Price(content, scores, style->wear, hash) : 0;
    record.afDeco = Address(kindName, name, "Deco");
    record.afItem = Address(kindName, name, "Item");

    // The look.
    game::ItemLook look;
    look.name = name;
    look.type = name;
    look.itemId = record.itemId;
    look.typeGroup = record.typeGroupValue();
    look.wearType = style->wear;
    look.shape = style->shape;
    const auto& palette = kThemePalettes[static_cast<size_t>(accent)];
    const size_t first = hash % 4;
    const size_t second = (first + 1 + (hash >> 4) % 3) % 4;
    look.primary = Color(palette[first]);
    look.secondary = Color(palette[second]);
    look.size = 0.95f + static_cast<float>((hash >> 9) % 11) / 100.0f;
    auto material = std::make_shared<platform::Material>(name);
    material->setColor(look.primary);
    if (*style->pattern) {
      auto texture = std::make_shared<platform::Texture>();
      texture->name = name + "_Tex";
      texture->pattern = style->pattern;
      texture->colors = {look.primary, look.secondary};
      if constexpr (std::is_same_v<T, game::EmotionType>) {
        material->setColor(glm::vec4(1.0f));
        texture->colors = {Color("#2B2B2B"), Color(palette[first]), Color("#F8BBD0")};
      }
      material->setMainTexture(texture);
    }
    if constexpr (std::is_same_v<T, game::HairType>) {
      const bool fantasy = accent == static_cast<int>(ThemePool::Universe) || accent == static_cast<int>(ThemePool::Holiday);
      look.primary = Color(fantasy ? kFantasyHair[hash % kFantasyHair.size()] : kNaturalHair[hash % kNaturalHair.size()]);
      look.secondary = glm::mix(look.primary, glm::vec4(1.0f), 0.35f);
      look.secondary.a = 1.0f;
      material->setColor(look.primary);
      look.hairTexture = std::make_shared<platform::Texture>();
      look.hairTexture->name = name + "_Hair";
      look.hairTexture->pattern = style->pattern;
      look.hairTexture->colors = {look.primary, look.secondary};
      material->setMainTexture(look.hairTexture);
    }
    if constexpr (std::is_same_v<T, game::ShoeType>) look.pair = game::ItemLook::Pair{};
    look.material = material;
    out.looks.looks.push_back(look);
    if constexpr (std::is_same_v<T, game::HairType>) {
      // The player's own Hair2 (GameConfig.hair2Sample), worn instead of the catalog's.
      if (type == game::HairType::Hair2) {
        game::ItemLook sample = look;
        sample.name = "Hair2Sample";
        out.looks.looks.push_back(sample);
      }
    }

    iconTexture->pattern = "icon:" + std::string(style->shape);
    glm::vec4 background = glm::mix(Color(palette[(first + 2) % 4]), glm::vec4(1.0f), 0.7f);
    background.a = 1.0f;
    iconTexture->colors = {look.primary, look.secondary, background};
    icon.icon->texture = iconTexture;
    list.push_back(std::move(record));
    Traits::Icons(out.icons).push_back(std::move(icon));
  }

  // Free records: every theme gets one on each group's first shelf; one free pair of wings.
  if constexpr (std::is_same_v<T, game::HatType>) {
    for (int32_t group : {1, 2, 3}) ChooseFree<T>(list, group, 8);
  } else if constexpr (std::is_same_v<T, game::NeckType>) {
    for (int32_t group : {1, 2}) ChooseFree<T>(list, group, 8);
  } else if constexpr (std::is_same_v<T, game::WingType>) {
    ChooseFree<T>(list, 0, 1);
  } else {
    ChooseFree<T>(list, 0, 8);
  }
  // A few more free pieces, the cheapest, so about one item in twelve costs nothing.
  {
    size_t free = 0;
    for (const auto& r : list) free += r.type != T::None && r.currency == Currency::FREE;
    const size_t wanted = std::is_same_v<T, game::WingType> ? 1 : std::max<size_t>(2, (list.size() - 1) / 12);
    while (free < wanted) {
      game::RecordOf<T>* cheapest = nullptr;
      for (auto& r : list)
        if (r.currency == Currency::COIN && (!cheapest || r.price < cheapest->price)) cheapest = &r;
      if (!cheapest) break;
      cheapest->currency = Currency::FREE;
      cheapest->price = 0;
      ++free;
    }
  }
  // Some items are had for watching an ad instead of gold.
  size_t sold = 0;
  for (auto& r : list) {
    if (r.currency != Currency::COIN) continue;
    if (sold++ % 8 == 5) {
      r.currency = Currency::ADS;
      r.price = 0;
    }
  }
  return out;
}

bool WriteText(const std::filesystem::path& file, const std::string& text, std::ostream& err) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream << text;
  if (!stream) {
    err << file.string() << ": cannot be written\n";
    return false;
  }
  return true;
}

OrderedJson Box(const char* name, const char* mesh, glm::vec3 size, glm::vec3 position, const char* material) {
  return OrderedJson{{"name", name},
                     {"position", {position.x, position.y, position.z}},
                     {"renderer", {{"mesh", mesh}, {"size", {size.x, size.y, size.z}}, {"material", material}}}};
}

OrderedJson Material(const char* color, const char* pattern = nullptr) {
  OrderedJson m{{"color", color}};
  if (pattern) m["texture"] = OrderedJson{{"pattern", pattern}, {"colors", {color}}};
  return m;
}

// The classroom: floor, blackboard, desks in rows. Unit-sized; GameConfig scales it by 20.
OrderedJson Classroom() {
  OrderedJson children = OrderedJson::array();
  children.push_back(Box("Floor", "box", {1.2f, 0.01f, 0.8f}, {0, 0, 0}, "wood"));
  children.push_back(Box("BackWall", "box", {1.2f, 0.5f, 0.02f}, {0, 0.25f, -0.4f}, "wall"));
  children.push_back(Box("Blackboard", "box", {0.5f, 0.18f, 0.01f}, {0, 0.28f, -0.385f}, "board"));
  children.push_back(Box("TeacherDesk", "box", {0.18f, 0.06f, 0.08f}, {0.3f, 0.03f, -0.28f}, "desk"));
  int n = 0;
  static const char* const kDeskNames[] = {"Desk1", "Desk2", "Desk3", "Desk4", "Desk5", "Desk6"};
  for (float x : {-0.45f, 0.45f})
    for (float z : {-0.15f, 0.0f, 0.15f})
      children.push_back(Box(kDeskNames[n++], "box", {0.12f, 0.05f, 0.07f}, {x, 0.025f, z}, "desk"));
  children.push_back(Box("Clock", "cylinder", {0.05f, 0.01f, 0.05f}, {-0.4f, 0.4f, -0.385f}, "clock"));
  return OrderedJson{{"name", "Classroom"},
                     {"materials",
                      {{"wood", Material("#B07D4F", "planks")},
                       {"wall", Material("#EDE3C8")},
                       {"board", Material("#2F4F3A")},
                       {"desk", Material("#C89F6D")},
                       {"clock", Material("#F4F4F4")}}},
                     {"children", children}};
}

// The beach: sand, sea, palms and a parasol.
OrderedJson Beach() {
  OrderedJson children = OrderedJson::array();
  children.push_back(Box("Sand", "box", {1.2f, 0.01f, 0.8f}, {0, 0, 0}, "sand"));
  children.push_back(Box("Sea", "box", {1.2f, 0.005f, 0.3f}, {0, 0.003f, -0.5f}, "sea"));
  children.push_back(Box("Sky", "quad", {1.2f, 0.5f, 1.0f}, {0, 0.25f, -0.65f}, "sky"));
  const std::pair<const char*, float> palms[] = {{"PalmLeft", -0.5f}, {"PalmRight", 0.5f}};
  for (const auto& [name, x] : palms) {
    OrderedJson palm = Box(name, "cylinder", {0.03f, 0.35f, 0.03f}, {x, 0.175f, -0.25f}, "trunk");
    palm["children"] = {Box("Leaves", "cone", {0.25f, 0.06f, 0.25f}, {0, 0.2f, 0}, "leaves")};
    children.push_back(palm);
  }
  OrderedJson parasol = Box("Parasol", "cylinder", {0.01f, 0.2f, 0.01f}, {0.3f, 0.1f, 0.1f}, "pole");
  parasol["children"] = {Box("Canopy", "cone", {0.22f, 0.05f, 0.22f}, {0, 0.11f, 0}, "canopy")};
  children.push_back(parasol);
  children.push_back(Box("Towel", "box", {0.12f, 0.003f, 0.2f}, {0.25f, 0.006f, 0.2f}, "towel"));
  return OrderedJson{{"name", "Beach"},
                     {"materials",
                      {{"sand", Material("#F2D49B", "grain")},
                       {"sea", Material("#2EC4B6", "waves")},
                       {"sky", Material("#9ED8FF")},
                       {"trunk", Material("#8D6E4A")},
                       {"leaves", Material("#3A9D4F")},
                       {"pole", Material("#FAFAFA")},
                       {"canopy", Material("#FF6F61", "stripes")},
                       {"towel", Material("#FFD23F", "stripes")}}},
                     {"children", children}};
}

}  // namespace

int Generate(const std::filesystem::path& assetsFolder, std::ostream& out, std::ostream& err) {
  const std::set<int32_t> gifts = GiftItems();
  bool ok = true;
  nlohmann::json table = nlohmann::json::object();
  // Entries of other kinds stay; everything this tool makes is rewritten.
  {
    std::ifstream in(assetsFolder / "addresses.json", std::ios::binary);
    if (in) {
      auto existing = nlohmann::json::parse(in, nullptr, false);
      if (existing.is_object()) table = std::move(existing);
    }
  }
  std::set<std::string> ownKinds = {"ItemTemplate", "ItemDeco"};
  game::ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    ownKinds.insert(std::string(game::KindTraits<T>::catalogClass));
    ownKinds.insert(std::string(game::KindTraits<T>::iconCatalogClass));
  });
  for (auto it = table.begin(); it != table.end();) {
    const auto kind = it->is_object() ? it->value("kind", std::string()) : std::string();
    it = ownKinds.count(kind) ? table.erase(it) : std::next(it);
  }

  game::CatalogView view;
  std::vector<std::function<bool()>> writes;
  // Kept alive until the checks and writes are done.
  std::vector<std::shared_ptr<void>> keep;
  game::ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    using Traits = game::KindTraits<T>;
    auto output = std::make_shared<KindOutput<T>>(GenerateKind<T>(gifts, err, ok));
    keep.push_back(output);
    view.Set<T>(&output->catalog);
    const std::string stem(Traits::fileStem);
    const std::string kindName(game::EnumName(Traits::kind));
    table[std::string(Traits::catalogAddress)] = {{"file", "catalogs/" + stem + ".json"},
                                                  {"kind", std::string(Traits::catalogClass)}};
    table[std::string(Traits::iconAddress)] = {{"file", "icons/" + stem + ".json"},
                                               {"kind", std::string(Traits::iconCatalogClass)}};
    for (const auto& look : output->looks.looks) {
      const std::string file = "looks/" + stem + ".json";
      if (look.name == look.type)
        table[Address(kindName, look.name, "Deco")] = {{"file", file}, {"kind", "ItemDeco"}, {"entry", look.name}};
      table[Address(kindName, look.name, "Item")] = {{"file", file}, {"kind", "ItemTemplate"}, {"entry", look.name}};
    }
    writes.push_back([&assetsFolder, &err, output, stem] {
      return WriteText(assetsFolder / "catalogs" / (stem + ".json"), game::CatalogToText<T>(output->catalog), err) &&
             WriteText(assetsFolder / "icons" / (stem + ".json"), game::IconCatalogToText<T>(output->icons), err) &&
             WriteText(assetsFolder / "looks" / (stem + ".json"), game::LooksToText(output->looks), err);
    });
  });
  std::vector<std::string> problems;
  game::CheckCatalogs(view, problems);
  game::CheckShelfFilling(view, problems);
  game::CheckGiftsAndPresets(view, problems);
  for (const std::string& p : problems) err << p << "\n";
  if (!ok || !problems.empty()) {
    err << "nothing written\n";
    return 1;
  }
  for (auto& write : writes)
    if (!write()) return 1;

  table[std::string(game::content::kClassroomAddress)] = {{"file", "decors/classroom.json"}, {"kind", "Prefab"}};
  table[std::string(game::content::kBeachAddress)] = {{"file", "decors/beach.json"}, {"kind", "Prefab"}};
  table[std::string(game::content::kBaseTopAddress)] = {{"file", "materials/base_top.json"}, {"kind", "Material"}};
  table[std::string(game::content::kBaseBotAddress)] = {{"file", "materials/base_bot.json"}, {"kind", "Material"}};
  table[std::string(game::content::kBaseHeadAddress)] = {{"file", "materials/base_head.json"}, {"kind", "Material"}};
  const OrderedJson skin = {{"name", "BaseSkin"}, {"color", "#F1C8A5"}};
  OrderedJson head = {{"name", "BaseHead"},
                      {"color", "#FFFFFF"},
                      {"texture", {{"pattern", "face:neutral"}, {"colors", {"#2B2B2B", "#C76B6B", "#F1C8A5"}}}}};
  OrderedJson top = skin;
  top["name"] = "BaseTop";
  OrderedJson bot = skin;
  bot["name"] = "BaseBot";
  if (!WriteText(assetsFolder / "decors" / "classroom.json", Classroom().dump(2) + "\n", err) ||
      !WriteText(assetsFolder / "decors" / "beach.json", Beach().dump(2) + "\n", err) ||
      !WriteText(assetsFolder / "materials" / "base_top.json", top.dump(2) + "\n", err) ||
      !WriteText(assetsFolder / "materials" / "base_bot.json", bot.dump(2) + "\n", err) ||
      !WriteText(assetsFolder / "materials" / "base_head.json", head.dump(2) + "\n", err))
    return 1;

  // The kinds' icons and the verdict backgrounds of the instant judge.
  const char* const kKindShapes[] = {"top_hat", "skirt_short", "painted_top", "sneaker", "face", "hair_long",
                                     "dress_a_line", "sunglasses", "handbag", "angel_wings", "scarf"};
  for (size_t i = 0; i < game::content::kKindIconAddresses.size(); ++i) {
    platform::Sprite icon;
    icon.name = "Icon_" + std::string(game::EnumName(static_cast<ItemType>(i)));
    icon.texture = std::make_shared<platform::Texture>();
    icon.texture->pattern = std::string("icon:") + kKindShapes[i];
    icon.texture->colors = {Color("#FF4F8B"), Color("#FFFFFF"), Color("#FFE3EE")};
    const std::string file = "ui/kind_" + platform::AsciiLower(game::EnumName(static_cast<ItemType>(i))) + ".json";
    table[std::string(game::content::kKindIconAddresses[i])] = {{"file", file}, {"kind", "Sprite"}};
    if (!WriteText(assetsFolder / file, platform::SpriteToJson(icon).dump(2) + "\n", err)) return 1;
  }
  const std::pair<std::string_view, const char*> verdicts[] = {{game::content::kPerfectBackgroundAddress, "perfect"},
                                                               {game::content::kGoodBackgroundAddress, "good"}};
  for (const auto& [address, name] : verdicts) {
    platform::Sprite background;
    background.name = std::string("Verdict_") + name;
    background.texture = std::make_shared<platform::Texture>();
    background.texture->pattern = std::string("badge:") + name;
    background.texture->colors = std::string_view(name) == "perfect"
                                     ? std::vector<glm::vec4>{Color("#FF4F8B"), Color("#FFD23F")}
                                     : std::vector<glm::vec4>{Color("#62B6FF"), Color("#FFFFFF")};
    const std::string file = std::string("ui/verdict_") + name + ".json";
    table[std::string(address)] = {{"file", file}, {"kind", "Sprite"}};
    if (!WriteText(assetsFolder / file, platform::SpriteToJson(background).dump(2) + "\n", err)) return 1;
  }

  // One entry a line, sorted by address.
  std::string text = "{";
  bool firstEntry = true;
  for (const auto& [address, row] : table.items()) {
    text += firstEntry ? "\n  " : ",\n  ";
    firstEntry = false;
    text += nlohmann::json(address).dump() + ": " + row.dump();
  }
  text += "\n}\n";
  if (!WriteText(assetsFolder / "addresses.json", text, err)) return 1;
  out << "content written to " << assetsFolder.string() << " (" << table.size() << " addresses)\n";
  return 0;
}

}  // namespace content_tool
