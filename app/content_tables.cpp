/*
 * Holds the item content as fixed tables: one specialisation of ContentOf for each kind, then the
 * theme palettes and the hair colours. A kind's table is built on the first call for it, and later
 * calls hand back the same object by reference. Inside a table the styles carry the data and the
 * families refer to them by name, so the two lists have to agree in spelling. The tables don't
 * read each other, but their idCodes must stay distinct, because item numbers are idCode * 100 +
 * the member's value. One order of themes runs through the profiles and the palette rows.
 */
#include "app/content_tables.h"

namespace content_tool {

// The header declares ContentOf without a general body, so a call for a kind that has no
// specialisation compiles but fails at link time. The table is a local static: C++ builds it once
// even if several threads make the first call, and it doesn't depend on the start-up order of
// globals in other source files.
template <>
const KindContent& ContentOf<game::HatType>() {
  // The leading numbers are idCode, basePrice and maxScore, all int, so swapping two of them would
  // still compile. Code 7 puts member value 12 at 7 * 100 + 12 = 712. A member value of 100 would
  // give 800, where the shoes begin under code 8, so values have to stay below 100. Profiles are
  // read by position: studio scores 4 for Modern, 3 for School and 1 for Beach.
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
  // The reference stays valid until statics are destroyed at program exit, so a caller may keep it
  // or point into its vectors; they are const and never reallocate.
  return c;
}

// Wear is chosen style by style here, not for the whole kind: mini_skirt, tutu, pleated_skirt and
// grass_skirt are kModel, maxi_skirt and toga_skirt are kRig, and the Trouser and Swim styles are
// kPaint. Code that handles this kind has to look at the wear of each style.
template <>
const KindContent& ContentOf<game::SkirtType>() {
  // Seven of the eight trousers share the shape painted_legs, so pattern and profile tell them
  // apart; shorts has a shape of its own. Cycling makes numbers that differ by the length of a
  // family's list land on the same style: in Trouser, with eight, 3 and 11 match. Swim lists a
  // single style, so its members get swim_bottom whatever their number.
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

// The nine Shirt styles are kPaint on the shape painted_top and the two Swim styles are kPaint on
// painted_swim_top. The Coat styles each have their own shape and are kRig, except armor, which is
// kModel.
template <>
const KindContent& ContentOf<game::ShirtType>() {
  // tee and tank_top agree in shape, wear and pattern, so only name and scores separate them:
  // School 4 against 1, Beach 3 against 4. When adding a row, count its scores: a profile that is
  // too short still compiles and the array fills the last themes with 0, while one that is too
  // long is a compile error.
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

// One family covers the whole kind, so a style is reached by cycling only if its name is in that
// list too; adding it to the styles alone builds without complaint. The two mentions of a name are
// separate literals that need not share an address, so matching them takes a comparison of the
// text, not of the pointers.
template <>
const KindContent& ContentOf<game::ShoeType>() {
  // Scores go from 0 to maxScore, and a style may peak in several themes: sandal and flip_flop
  // both have 5 for Summer and for Beach, while flip_flop has 0 for School. Not every theme has a
  // shoe at the top mark; Ancient goes no higher than sandal's 4.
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

// The 22 faces share the shape face and the wear kPaint, so the pattern alone makes them look
// different. It is the text "face:" followed by the style's own name, as in smile and face:smile;
// a rename has to change the name, the pattern and the family entry together.
template <>
const KindContent& ContentOf<game::EmotionType>() {
  // smile scores 3 in every theme, which makes it the even choice, while mystic runs from 0 for
  // Sport to 5 for Universe. The base price of 80 is the lowest of the tables. The order of the
  // family list matters, since the member's number picks from it: moving an entry changes which
  // members get which face.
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

// A hair style fixes shape and strand pattern but no colour; the colours are kept apart in
// kNaturalHair and kFantasyHair below, so a new cut needs no entry there.
template <>
const KindContent& ContentOf<game::HairType>() {
  // Six of the nine styles use the pattern strands, and curls and afro share the pattern curls, so
  // the shape is what separates them. With nine entries in the family, members numbered 1 and 10
  // get the same cut.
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

// The one table with a maxScore of 10, twice that of the others, so a dress can score as much as a
// top and a bottom together: uniform_dress has 10 for School where school_shirt and pleated_skirt
// have 5 each. A profile copied from another table would count for half unless it is doubled.
template <>
const KindContent& ContentOf<game::FullDressType>() {
  // The base price is also set near the pair it compares with: 300 against 140 + 140 = 280 for a
  // shirt and a skirt. Each dress is kRig with its own shape, and a dress need not reach 10
  // anywhere; a_line_dress peaks at 7 for Modern.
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

// Code 1 is the lowest, so glasses are numbered from 100: member value 5 becomes 105. Across the
// tables the codes 1 to 11 are all taken, so a further kind needs 12 or above.
template <>
const KindContent& ContentOf<game::GlassType>() {
  // Here each style has a shape of its own, and a pattern may repeat without making two items
  // alike: sunglasses and cat_eye are both gloss and both score 5 for Modern, but part ways at
  // Beach with 5 against 2.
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

// Shape and pattern work as a pair: handbag and satchel are both leather, tote and basket both
// weave, so changing a shape to match its partner would leave two styles that differ only in
// scores.
template <>
const KindContent& ContentOf<game::BagType>() {
  // The base price is the gold for an average item and applies to the whole kind; a style has no
  // price field, so making a single bag dearer can't be done by editing its row.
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

// The base price of 400 is the highest of the tables, above even the 300 of a full dress, although
// the scores stop at 5 like those of the other accessories.
template <>
const KindContent& ContentOf<game::WingType>() {
  // angel_wings and feather_wings share the pattern feathers and differ in shape. The family holds
  // seven styles, so appending an eighth shifts the cycle: numbers 1 and 8 share a style now and
  // would no longer do so.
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

// Scarves belong to this kind along with necklaces and are kModel like them, so a neck item has
// one way of being worn whichever family it comes from.
template <>
const KindContent& ContentOf<game::NeckType>() {
  // Each family cycles over its own list: Scarf repeats after 6 and Necklace after 8, so numbers 7
  // and 13 give the same scarf but different necklaces.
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

// Rows are found by theme, so they must keep the order of the profiles; the names at the row ends
// are only comments and nothing checks them. A missing row or colour would compile and leave null
// pointers. A const at namespace scope is normally private to its source file: the extern
// declaration in the header is what lets other files link to these arrays, so that include has to
// stay.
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
// The length is part of the type and is repeated in the header, so adding a colour means changing
// both; raising the length alone would leave a null pointer at the end.
const std::array<const char*, 8> kNaturalHair = {"#1C1A19", "#3B2A20", "#6B4A2E", "#8E3B1F",
                                                 "#E0C07A", "#EDE6D6", "#B23A1A", "#4A3728"};
// Five entries against eight in kNaturalHair: an index drawn for one list doesn't fit the other,
// since 6 is valid there and past the end here.
const std::array<const char*, 5> kFantasyHair = {"#F78FB3", "#B39DDB", "#4FC3F7", "#80CBC4", "#CFD8DC"};

}  // namespace content_tool
