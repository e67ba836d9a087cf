/*
 * Holds the fixed content data as one specialisation of ContentOf for each of eleven item enums,
 * followed by shared colour lists. Each specialisation builds its table on the first call and
 * returns a reference to it, so callers share one read-only copy. A table is three leading
 * numbers, then rows of pieces, then named groups that list the same pieces again. Rows and groups
 * are tied by the spelled name alone, which the compiler does not check. In every table the groups
 * cover each row exactly once and in row order, and an edit has to keep both sides in step.
 */
#include "app/content_tables.h"

namespace content_tool {

// An explicit specialisation must be declared before any use that would otherwise instantiate the
// template for this enum. It is an ordinary function with a single definition, which is why the
// body can sit in a source file.
template <>
const KindContent& ContentOf<game::HatType>() {
  // Rows are filled by position: the piece's name, a list of names, one of kModel, kRig or kPaint,
  // a second list of names, eight numbers and a flag. Several rows may share a name in the first
  // list and differ in the second: studio, neon_phones and royal_phones all use headphones, and
  // ribbon_bow and star_bow both use bow. The piece name is what keeps such rows apart, so it must
  // be unique within the table. The 26 rows split into groups of 5, 4, 4 and 13.
  static const KindContent c{7, 120, 5,
                             {{"studio", {"headphones"}, kModel, {"", "gloss"}, {4, 3, 2, 1, 2, 2, 2, 1}, false},
                              {"sport_phones", {"headphones_sport"}, kModel, {"stripes", ""}, {3, 2, 1, 1, 3, 5, 1, 3}, false},
                              {"neon_phones", {"headphones"}, kModel, {"glow"}, {4, 2, 5, 1, 3, 2, 3, 2}, false},
                              {"cat_phones", {"headphones_cat"}, kModel, {"dots", ""}, {3, 4, 2, 1, 2, 1, 4, 2}, false},
                              {"royal_phones", {"headphones"}, kModel, {"metal", "velvet"}, {3, 1, 2, 3, 1, 1, 3, 1}, false},
                              {"plain_band", {"hairband"}, kModel, {"", "velvet"}, {3, 4, 1, 2, 3, 2, 2, 3}, false},
                              {"flower_band", {"hairband_flower"}, kModel, {"floral", ""}, {2, 2, 1, 3, 5, 1, 2, 5}, false},
                              {"sweatband", {"sweatband"}, kModel, {"stripes", ""}, {2, 2, 1, 1, 3, 5, 1, 3}, false},
                              {"jewel_band", {"hairband_jewel"}, kModel, {"metal", "sequins"}, {4, 1, 3, 4, 1, 1, 4, 1}, false},
                              {"ribbon_bow", {"bow"}, kModel, {"", "stripes"}, {3, 5, 1, 2, 3, 1, 3, 2}, false},
                              {"velvet_bow", {"bow_big"}, kModel, {"velvet"}, {3, 2, 1, 3, 1, 1, 5, 1}, false},
                              {"polka_bow", {"bow_side"}, kModel, {"dots"}, {3, 3, 1, 1, 4, 2, 2, 4}, false},
                              {"star_bow", {"bow"}, kModel, {"stars"}, {2, 2, 5, 1, 2, 1, 3, 1}, false},
                              {"cap", {"cap"}, kModel, {"", "stripes"}, {3, 4, 1, 1, 4, 5, 1, 3}, false},
                              {"top_hat", {"top_hat"}, kModel, {"", "velvet"}, {4, 1, 1, 4, 1, 0, 4, 0}, false},
                              {"beanie", {"beanie"}, kModel, {"knit"}, {3, 4, 1, 1, 0, 3, 4, 0}, false},
                              {"sun_hat", {"sun_hat"}, kModel, {"", "weave"}, {3, 1, 0, 1, 5, 1, 1, 5}, false},
                              {"crown", {"crown"}, kModel, {"velvet"}, {3, 1, 2, 5, 1, 0, 4, 0}, false},
                              {"helmet", {"helmet"}, kModel, {"gloss"}, {1, 2, 2, 1, 1, 5, 0, 1}, false},
                              {"space_helmet", {"space_helmet"}, kModel, {"metal"}, {2, 1, 5, 0, 0, 1, 1, 0}, false},
                              {"witch_hat", {"witch_hat"}, kModel, {"", "stars"}, {1, 1, 2, 3, 0, 0, 5, 0}, false},
                              {"santa_hat", {"santa_hat"}, kModel, {"velvet"}, {1, 1, 0, 0, 0, 0, 5, 0}, false},
                              {"crested_helmet", {"crested_helmet"}, kModel, {"metal"}, {1, 1, 1, 5, 2, 2, 1, 1}, false},
                              {"beret", {"beret"}, kModel, {"wool", ""}, {5, 3, 1, 2, 1, 0, 2, 1}, false},
                              {"graduation_cap", {"graduation_cap"}, kModel, {""}, {2, 5, 1, 1, 0, 0, 1, 0}, false},
                              {"straw_hat", {"straw_hat"}, kModel, {"weave"}, {1, 1, 0, 2, 5, 1, 1, 5}, false}},
                             {{"HeadPhone", {"studio", "sport_phones", "neon_phones", "cat_phones", "royal_phones"}},
                              {"Band", {"plain_band", "flower_band", "sweatband", "jewel_band"}},
                              {"Bow", {"ribbon_bow", "velvet_bow", "polka_bow", "star_bow"}},
                              {"Hat",
                               {"cap", "top_hat", "beanie", "sun_hat", "crown", "helmet", "space_helmet", "witch_hat",
                                "santa_hat", "crested_helmet", "beret", "graduation_cap", "straw_hat"}}}};
  // The reference stays valid until the program ends, because the table is a function-local
  // static. Its initialisation runs once even if several threads make the first call together.
  return c;
}

// The lower-body table covers skirts, trousers and swimwear under one enum, so the groups are what
// tells the families apart. GenerateStyleContent tests for the same word, Trouser, at the start of
// a skirt look's type to choose between its two outfit pictures, and shorts belong to that group
// here as well.
template <>
const KindContent& ContentOf<game::SkirtType>() {
  // This table mixes all three of kModel, kRig and kPaint, so the choice is made per row and not
  // per kind. The two kPaint rows, suit_pants and galaxy_pants, share painted_legs and differ in
  // the second list. The closing flag is true for maxi_skirt and toga_skirt and false for the
  // other thirteen rows, so a new long piece should not simply be copied from a neighbour without
  // looking at it.
  static const KindContent c{11, 140, 5,
                             {{"mini_skirt", {"skirt_short"}, kModel, {"", "denim", "dots"}, {4, 3, 2, 1, 4, 2, 3, 3}, false},
                              {"maxi_skirt", {"skirt_long"}, kRig, {"floral", ""}, {4, 2, 1, 4, 3, 0, 3, 2}, true},
                              {"tutu", {"tutu"}, kModel, {"tulle"}, {2, 2, 3, 1, 1, 1, 5, 1}, false},
                              {"pleated_skirt", {"pleated_skirt"}, kModel, {"plaid"}, {3, 5, 1, 1, 2, 2, 2, 1}, false},
                              {"grass_skirt", {"grass_skirt"}, kModel, {"leaves"}, {0, 0, 1, 2, 5, 0, 2, 5}, false},
                              {"toga_skirt", {"toga_skirt"}, kRig, {"linen"}, {1, 1, 2, 5, 2, 0, 1, 1}, true},
                              {"jeans", {"jeans"}, kRig, {"denim"}, {4, 4, 1, 1, 2, 2, 2, 2}, false},
                              {"suit_pants", {"painted_legs"}, kPaint, {""}, {5, 2, 2, 2, 0, 0, 3, 0}, false},
                              {"sweatpants", {"sweatpants"}, kRig, {"", "knit"}, {2, 3, 1, 0, 1, 5, 1, 1}, false},
                              {"cargo_pants", {"cargo_pants"}, kRig, {"canvas"}, {2, 2, 2, 2, 3, 3, 1, 3}, false},
                              {"galaxy_pants", {"painted_legs"}, kPaint, {"galaxy"}, {2, 1, 5, 0, 1, 1, 2, 0}, false},
                              {"harem_pants", {"harem_pants"}, kRig, {"paisley", "silk"}, {1, 0, 2, 5, 3, 0, 1, 2}, false},
                              {"shorts", {"shorts"}, kRig, {"", "denim"}, {2, 2, 1, 1, 5, 4, 0, 5}, false},
                              {"plaid_trousers", {"plaid_trousers"}, kRig, {"plaid"}, {3, 5, 0, 1, 0, 1, 4, 0}, false},
                              {"swim_bottom", {"swim_bottom"}, kModel, {"tropical", "dots"}, {0, 0, 1, 0, 5, 2, 0, 5}, false}},
                             {{"Skirt", {"mini_skirt", "maxi_skirt", "tutu", "pleated_skirt", "grass_skirt", "toga_skirt"}},
                              {"Trouser",
                               {"jeans", "suit_pants", "sweatpants", "cargo_pants", "galaxy_pants", "harem_pants",
                                "shorts", "plaid_trousers"}},
                              {"Swim", {"swim_bottom"}}}};
  return c;
}

// The upper-body table keeps shirts, coats and swim tops in one enum, in groups of 9, 5 and 2. The
// Swim group has the same name as the one in the skirt table, but group names are looked at per
// table: each lists pieces of its own kind only.
template <>
const KindContent& ContentOf<game::ShirtType>() {
  // The piece name and the name in the first list are independent and often differ: sweater uses
  // cardigan, armor uses military_coat and space_suit uses puffer. Renaming one does not rename
  // the other. Blouse, school_shirt and jersey are kPaint rows that share painted_top and are told
  // apart by silk, collar and stripes. Within the Coat group the closing flag is true except for
  // armor, so it does not follow from the group. The eight numbers of bikini_top equal those of
  // swim_bottom in the skirt table, which keeps the two halves matched.
  static const KindContent c{9, 140, 5,
                             {{"tee", {"tee"}, kRig, {"", "stripes"}, {4, 4, 2, 1, 4, 3, 2, 3}, false},
                              {"blouse", {"painted_top"}, kPaint, {"silk"}, {5, 3, 1, 2, 2, 0, 3, 1}, false},
                              {"school_shirt", {"painted_top"}, kPaint, {"collar"}, {2, 5, 1, 1, 1, 1, 1, 0}, false},
                              {"jersey", {"painted_top"}, kPaint, {"stripes"}, {2, 2, 1, 0, 2, 5, 1, 2}, false},
                              {"aloha_shirt", {"aloha"}, kRig, {"tropical", "floral"}, {1, 0, 1, 1, 5, 0, 2, 5}, false},
                              {"tank_top", {"tank_top"}, kRig, {"", "stripes"}, {3, 1, 1, 1, 5, 4, 0, 4}, false},
                              {"party_top", {"party_top"}, kRig, {"sequins"}, {4, 0, 3, 1, 2, 0, 5, 1}, false},
                              {"space_tee", {"tee_print"}, kRig, {"galaxy"}, {2, 2, 5, 0, 1, 1, 2, 0}, false},
                              {"tunic", {"tunic"}, kRig, {"linen"}, {1, 1, 2, 5, 2, 1, 1, 2}, false},
                              {"long_coat", {"coat"}, kRig, {"wool"}, {5, 3, 1, 2, 0, 0, 4, 0}, true},
                              {"jacket", {"jacket"}, kRig, {"", "denim", "leather"}, {4, 4, 2, 1, 1, 3, 2, 1}, true},
                              {"sweater", {"cardigan"}, kRig, {"knit"}, {3, 4, 1, 1, 0, 1, 5, 0}, true},
                              {"armor", {"military_coat"}, kRig, {"wool", "velvet"}, {1, 0, 3, 5, 0, 2, 1, 0}, false},
                              {"space_suit", {"puffer"}, kRig, {"glow", "gloss"}, {1, 1, 5, 0, 0, 2, 1, 0}, true},
                              {"bikini_top", {"bikini_top"}, kModel, {"tropical", "dots"}, {0, 0, 1, 0, 5, 2, 0, 5}, false},
                              {"halter_bikini", {"halter_bikini"}, kModel, {"stripes", "tropical"}, {1, 0, 1, 0, 4, 4, 0, 5}, false}},
                             {{"Shirt",
                               {"tee", "blouse", "school_shirt", "jersey", "aloha_shirt", "tank_top", "party_top",
                                "space_tee", "tunic"}},
                              {"Coat", {"long_coat", "jacket", "sweater", "armor", "space_suit"}},
                              {"Swim", {"bikini_top", "halter_bikini"}}}};
  return c;
}

// The simplest shape of table: one group holding all eight rows. A new shoe still needs both
// entries, the row and its name in the group list.
template <>
const KindContent& ContentOf<game::ShoeType>() {
  // Here the piece name and the first-list name are the same word in each row, and every row is
  // kModel with one entry in its second list. That equality is a habit of this table and not a
  // rule, as the shirt rows show.
  static const KindContent c{8, 130, 5,
                             {{"sneaker", {"sneaker"}, kModel, {""}, {4, 4, 2, 1, 3, 5, 2, 3}, false},
                              {"boot", {"boot"}, kModel, {"leather"}, {4, 2, 2, 3, 0, 1, 5, 0}, false},
                              {"heel", {"heel"}, kModel, {"gloss"}, {5, 1, 2, 2, 2, 0, 4, 1}, false},
                              {"sandal", {"sandal"}, kModel, {"leather"}, {2, 1, 1, 4, 5, 1, 1, 5}, false},
                              {"flip_flop", {"flip_flop"}, kModel, {""}, {1, 0, 0, 1, 5, 1, 0, 5}, false},
                              {"space_boot", {"space_boot"}, kModel, {"glow"}, {2, 1, 5, 1, 0, 1, 2, 0}, false},
                              {"cleat", {"cleat"}, kModel, {"stripes"}, {1, 2, 1, 0, 2, 5, 0, 2}, false},
                              {"loafer", {"loafer"}, kModel, {"leather"}, {4, 5, 1, 2, 1, 0, 2, 0}, false}},
                             {{"Shoe", {"sneaker", "boot", "heel", "sandal", "flip_flop", "space_boot", "cleat", "loafer"}}}};
  return c;
}

// Faces differ from the other kinds in that nothing but paint changes: all 22 rows are kPaint on
// the same face.
template <>
const KindContent& ContentOf<game::EmotionType>() {
  // The second list carries the expression, spelled as face: followed by the piece's own name, so
  // star_eyes has face:star_eyes. A new expression therefore has to be spelled alike in three
  // places: the row name, the face: entry and the group list. The smile row is level, with 3 in
  // all eight places, while other rows lean: focused has its 5 in the sixth place and 1 in the
  // fifth, seventh and eighth.
  static const KindContent c{2, 80, 5,
                             {{"smile", {"face"}, kPaint, {"face:smile"}, {3, 3, 3, 3, 3, 3, 3, 3}, false},
                              {"grin", {"face"}, kPaint, {"face:grin"}, {3, 3, 2, 2, 4, 4, 3, 4}, false},
                              {"wink", {"face"}, kPaint, {"face:wink"}, {4, 2, 2, 1, 4, 2, 3, 3}, false},
                              {"laugh", {"face"}, kPaint, {"face:laugh"}, {2, 3, 2, 1, 4, 3, 4, 4}, false},
                              {"blush", {"face"}, kPaint, {"face:blush"}, {3, 4, 1, 2, 3, 1, 4, 2}, false},
                              {"cool", {"face"}, kPaint, {"face:cool"}, {5, 2, 3, 1, 4, 3, 2, 4}, false},
                              {"surprised", {"face"}, kPaint, {"face:surprised"}, {2, 3, 5, 2, 1, 2, 2, 1}, false},
                              {"kiss", {"face"}, kPaint, {"face:kiss"}, {4, 1, 2, 2, 3, 1, 5, 3}, false},
                              {"sleepy", {"face"}, kPaint, {"face:sleepy"}, {1, 4, 1, 2, 2, 0, 2, 2}, false},
                              {"star_eyes", {"face"}, kPaint, {"face:star_eyes"}, {3, 2, 5, 1, 2, 2, 4, 1}, false},
                              {"heart_eyes", {"face"}, kPaint, {"face:heart_eyes"}, {4, 2, 2, 1, 3, 1, 5, 3}, false},
                              {"proud", {"face"}, kPaint, {"face:proud"}, {3, 2, 2, 5, 1, 4, 2, 1}, false},
                              {"calm", {"face"}, kPaint, {"face:calm"}, {3, 3, 2, 4, 2, 1, 2, 2}, false},
                              {"cheeky", {"face"}, kPaint, {"face:cheeky"}, {3, 3, 2, 1, 4, 2, 3, 4}, false},
                              {"focused", {"face"}, kPaint, {"face:focused"}, {2, 4, 3, 2, 1, 5, 1, 1}, false},
                              {"dreamy", {"face"}, kPaint, {"face:dreamy"}, {3, 2, 4, 3, 2, 0, 3, 2}, false},
                              {"sunny", {"face"}, kPaint, {"face:sunny"}, {2, 2, 1, 1, 5, 3, 2, 5}, false},
                              {"shy", {"face"}, kPaint, {"face:shy"}, {2, 4, 2, 3, 2, 1, 3, 2}, false},
                              {"fierce", {"face"}, kPaint, {"face:fierce"}, {5, 1, 3, 3, 1, 4, 1, 1}, false},
                              {"cheerful", {"face"}, kPaint, {"face:cheerful"}, {3, 3, 2, 1, 3, 4, 4, 3}, false},
                              {"mystic", {"face"}, kPaint, {"face:mystic"}, {2, 1, 5, 4, 1, 0, 3, 1}, false},
                              {"sparkle", {"face"}, kPaint, {"face:sparkle"}, {4, 2, 3, 1, 3, 1, 5, 3}, false}},
                             {{"Emotion",
                               {"smile", "grin", "wink", "laugh", "blush", "cool", "surprised", "kiss", "sleepy",
                                "star_eyes", "heart_eyes", "proud", "calm", "cheeky", "focused", "dreamy", "sunny", "shy",
                                "fierce", "cheerful", "mystic", "sparkle"}}}};
  return c;
}

// All nine hair rows are kModel and form one group, so a cut is told apart by its first-list name
// rather than by its surface.
template <>
const KindContent& ContentOf<game::HairType>() {
  // Six rows share strands, curls and afro share curls, and braid has one to itself. Curls is thus
  // both a piece name and a second-list name; the two live in different columns and do not refer
  // to each other. The piece names also differ from the first list in places, such as high_bun
  // with bun and short_cut with hair_short.
  static const KindContent c{6, 160, 5,
                             {{"short_cut", {"hair_short"}, kModel, {"strands"}, {4, 3, 2, 2, 3, 4, 2, 3}, false},
                              {"long_waves", {"hair_long"}, kModel, {"strands"}, {4, 3, 2, 4, 3, 1, 4, 3}, false},
                              {"ponytail", {"ponytail"}, kModel, {"strands"}, {3, 4, 2, 2, 4, 5, 2, 4}, false},
                              {"high_bun", {"bun"}, kModel, {"strands"}, {4, 3, 2, 5, 2, 2, 4, 1}, false},
                              {"pigtails", {"pigtails"}, kModel, {"strands"}, {2, 5, 2, 1, 3, 2, 3, 3}, false},
                              {"curls", {"curly"}, kModel, {"curls"}, {3, 2, 3, 2, 4, 1, 3, 4}, false},
                              {"afro", {"afro"}, kModel, {"curls"}, {4, 2, 4, 2, 3, 2, 3, 3}, false},
                              {"bob", {"bob"}, kModel, {"strands"}, {5, 4, 3, 2, 2, 2, 2, 2}, false},
                              {"braid", {"braid"}, kModel, {"braid"}, {2, 4, 2, 4, 3, 3, 3, 3}, false}},
                             {{"Hair",
                               {"short_cut", "long_waves", "ponytail", "high_bun", "pigtails", "curls", "afro", "bob",
                                "braid"}}}};
  return c;
}

// Full dresses are the one kind whose third leading number is 10; the other ten tables have 5
// there. The row numbers follow it: no number in a table is larger than its third leading number.
template <>
const KindContent& ContentOf<game::FullDressType>() {
  // The wider range shows in the peaks: toga reaches 10 in the fourth place and tennis_dress 10 in
  // the sixth, where a shirt or skirt row stops at 5. A row copied in from another table would
  // therefore sit at about half the scale of its neighbours. All ten rows are kRig with the
  // closing flag true, unlike the skirt and shirt tables, where both vary from row to row.
  static const KindContent c{10, 300, 10,
                             {{"a_line_dress", {"dress_a_line"}, kRig, {""}, {7, 5, 3, 4, 6, 2, 6, 4}, true},
                              {"ball_gown", {"gown"}, kRig, {"satin"}, {9, 2, 4, 6, 2, 0, 9, 1}, true},
                              {"mini_dress", {"mini_dress"}, kRig, {""}, {8, 4, 4, 2, 7, 3, 6, 6}, true},
                              {"toga", {"toga"}, kRig, {"linen"}, {3, 2, 4, 10, 5, 1, 3, 4}, true},
                              {"kimono", {"kimono"}, kRig, {"floral"}, {4, 3, 2, 9, 3, 1, 7, 2}, true},
                              {"space_dress", {"space_dress"}, kRig, {"galaxy"}, {4, 2, 10, 1, 2, 2, 5, 1}, true},
                              {"sun_dress", {"sun_dress"}, kRig, {"floral"}, {4, 3, 1, 3, 10, 2, 2, 9}, true},
                              {"party_dress", {"party_dress"}, kRig, {"sequins"}, {7, 2, 5, 2, 3, 0, 10, 2}, true},
                              {"uniform_dress", {"school_uniform"}, kRig, {"plaid"}, {3, 10, 2, 2, 2, 3, 2, 1}, true},
                              {"tennis_dress", {"tennis_dress"}, kRig, {"stripes"}, {3, 4, 2, 1, 6, 10, 1, 5}, true}},
                             {{"Dress",
                               {"a_line_dress", "ball_gown", "mini_dress", "toga", "kimono", "space_dress", "sun_dress",
                                "party_dress", "uniform_dress", "tennis_dress"}}}};
  return c;
}

// The first leading number is 1 here. Across the eleven tables these numbers run from 1 to 11 with
// no repeat, and they do not follow the order of the definitions, so a new kind has to pick a
// value that no table uses yet.
template <>
const KindContent& ContentOf<game::GlassType>() {
  // Each of the eight rows has its own first-list name, equal to the piece name, so no two glasses
  // share one. The peaks show how the places are read: round_glasses has its 5 in the second,
  // monocle in the fourth and goggles in the sixth.
  static const KindContent c{1, 100, 5,
                             {{"round_glasses", {"round_glasses"}, kModel, {""}, {4, 5, 2, 3, 1, 1, 2, 1}, false},
                              {"sunglasses", {"sunglasses"}, kModel, {"gloss"}, {5, 1, 2, 1, 5, 3, 1, 5}, false},
                              {"heart_glasses", {"heart_glasses"}, kModel, {""}, {3, 1, 2, 1, 4, 0, 5, 3}, false},
                              {"star_glasses", {"star_glasses"}, kModel, {"glitter"}, {2, 1, 5, 1, 2, 1, 4, 1}, false},
                              {"goggles", {"goggles"}, kModel, {""}, {1, 2, 2, 0, 3, 5, 0, 4}, false},
                              {"shield_glasses", {"shield_glasses"}, kModel, {"glow"}, {3, 1, 5, 0, 2, 3, 1, 1}, false},
                              {"monocle", {"monocle"}, kModel, {"metal"}, {3, 2, 1, 5, 0, 0, 3, 0}, false},
                              {"cat_eye", {"cat_eye"}, kModel, {"gloss"}, {5, 2, 2, 2, 3, 1, 3, 2}, false}},
                             {{"Glass",
                               {"round_glasses", "sunglasses", "heart_glasses", "star_glasses", "goggles", "shield_glasses",
                                "monocle", "cat_eye"}}}};
  return c;
}

// Eight bags in one group, all kModel. Since a missing or misspelled group entry still compiles,
// compare the group list with the rows after an edit.
template <>
const KindContent& ContentOf<game::BagType>() {
  // Second-list names may repeat freely, because the first list already separates the rows:
  // handbag and satchel both use leather, and tote and basket both use weave. Their numbers still
  // differ: tote has 5 in the fifth and eighth places, basket has its 5 in the fourth.
  static const KindContent c{3, 150, 5,
                             {{"handbag", {"handbag"}, kModel, {"leather"}, {5, 2, 2, 3, 3, 1, 4, 2}, false},
                              {"book_bag", {"book_bag"}, kModel, {"canvas"}, {3, 5, 2, 1, 2, 4, 1, 2}, false},
                              {"clutch", {"clutch"}, kModel, {"sequins"}, {5, 1, 3, 2, 2, 0, 5, 1}, false},
                              {"tote", {"tote"}, kModel, {"weave"}, {3, 3, 1, 1, 5, 1, 2, 5}, false},
                              {"sport_bag", {"sport_bag"}, kModel, {"stripes"}, {2, 3, 1, 0, 2, 5, 1, 3}, false},
                              {"satchel", {"satchel"}, kModel, {"leather"}, {3, 4, 1, 4, 1, 1, 2, 1}, false},
                              {"space_pack", {"space_pack"}, kModel, {"glow"}, {2, 2, 5, 0, 1, 2, 2, 0}, false},
                              {"basket", {"basket"}, kModel, {"weave"}, {1, 1, 0, 5, 4, 0, 3, 4}, false}},
                             {{"Bag",
                               {"handbag", "book_bag", "clutch", "tote", "sport_bag", "satchel", "space_pack", "basket"}}}};
  return c;
}

// Wings have the largest second leading number of all the tables, 400, against 80 for the faces at
// the other end.
template <>
const KindContent& ContentOf<game::WingType>() {
  // angel_wings and feather_wings share feathers but have different first-list names and numbers,
  // so neither row stands in for the other. The seven rows are all kModel with the closing flag
  // false.
  static const KindContent c{4, 400, 5,
                             {{"angel_wings", {"angel_wings"}, kModel, {"feathers"}, {3, 2, 3, 4, 2, 1, 5, 2}, false},
                              {"butterfly_wings", {"butterfly_wings"}, kModel, {"dots"}, {3, 3, 2, 2, 5, 1, 3, 4}, false},
                              {"bat_wings", {"bat_wings"}, kModel, {""}, {2, 1, 3, 2, 0, 1, 5, 0}, false},
                              {"fairy_wings", {"fairy_wings"}, kModel, {"glitter"}, {3, 3, 4, 3, 4, 1, 4, 3}, false},
                              {"dragon_wings", {"dragon_wings"}, kModel, {"scales"}, {2, 1, 4, 5, 1, 2, 3, 1}, false},
                              {"jet_wings", {"jet_wings"}, kModel, {"metal"}, {2, 2, 5, 0, 1, 4, 1, 1}, false},
                              {"feather_wings", {"feather_wings"}, kModel, {"feathers"}, {4, 1, 2, 4, 2, 1, 4, 2}, false}},
                             {{"Wing",
                               {"angel_wings", "butterfly_wings", "bat_wings", "fairy_wings", "dragon_wings", "jet_wings",
                                "feather_wings"}}}};
  return c;
}

// Necklaces and scarves share one enum, split into groups of 8 and 6.
template <>
const KindContent& ContentOf<game::NeckType>() {
  // The general first-list names go to one piece each: charm_necklace uses necklace and wool_scarf
  // uses scarf. Those shorter words are not piece names, so writing them in a group would match no
  // row. Only silk_scarf has two entries in its second list, floral and dots; the other thirteen
  // rows have one.
  static const KindContent c{5, 110, 5,
                             {{"charm_necklace", {"necklace"}, kModel, {"metal"}, {4, 3, 2, 3, 3, 1, 3, 3}, false},
                              {"pendant", {"pendant"}, kModel, {"gloss"}, {4, 2, 3, 3, 2, 1, 3, 2}, false},
                              {"pearls", {"pearls"}, kModel, {"pearl"}, {5, 2, 1, 4, 2, 0, 4, 1}, false},
                              {"choker", {"choker"}, kModel, {"velvet"}, {5, 2, 3, 1, 2, 1, 3, 1}, false},
                              {"medal", {"medal"}, kModel, {"metal"}, {1, 3, 1, 2, 1, 5, 1, 1}, false},
                              {"lei", {"lei"}, kModel, {"floral"}, {1, 1, 0, 1, 5, 1, 2, 5}, false},
                              {"chain", {"chain"}, kModel, {"metal"}, {4, 2, 3, 2, 2, 2, 2, 2}, false},
                              {"torc", {"torc"}, kModel, {"metal"}, {2, 1, 2, 5, 1, 1, 2, 1}, false},
                              {"wool_scarf", {"scarf"}, kModel, {"wool"}, {4, 4, 1, 2, 0, 1, 4, 0}, false},
                              {"long_scarf", {"long_scarf"}, kModel, {"stripes"}, {3, 3, 1, 2, 0, 0, 5, 0}, false},
                              {"bandana", {"bandana"}, kModel, {"paisley"}, {3, 2, 1, 1, 4, 3, 1, 4}, false},
                              {"knit_scarf", {"knit_scarf"}, kModel, {"knit"}, {2, 4, 1, 1, 0, 1, 5, 0}, false},
                              {"silk_scarf", {"silk_scarf"}, kModel, {"floral", "dots"}, {5, 2, 2, 3, 2, 0, 3, 2}, false},
                              {"feather_boa", {"feather_boa"}, kModel, {"feathers"}, {4, 0, 3, 1, 1, 0, 5, 1}, false}},
                             {{"Necklace",
                               {"charm_necklace", "pendant", "pearls", "choker", "medal", "lei", "chain", "torc"}},
                              {"Scarf", {"wool_scarf", "long_scarf", "bandana", "knit_scarf", "silk_scarf", "feather_boa"}}}};
  return c;
}

// The row order is the theme order, and the lists of eight numbers in the tables above agree with
// it: space_tee peaks in the third place, Universe, and santa_hat in the seventh, Holiday.
// Reordering the palettes alone would pair themes with the wrong colours. The array length comes
// from kThemeCount: a surplus row fails to compile, but a row too few compiles and leaves null
// pointers at the end.
const std::array<std::array<const char*, 4>, game::kThemeCount> kThemePalettes = {{
    {"#1B1B1F", "#F4F4F4", "#9AA0A6", "#D4849C"},  // Modern
    {"#1F3A68", "#F7F7F2", "#7A1F2B", "#2E5E3E"},  // School
    {"#5B2A86", "#C0C6D0", "#3FD0E0", "#101840"},  // Universe
    {"#D4A017", "#F1E6C8", "#B5553A", "#6B7A3A"},  // Ancient
    {"#FF6F61", "#FFD23F", "#7FE0B5", "#62B6FF"},  // Summer
    {"#E53935", "#1E88E5", "#9BE15D", "#FF8F00"},  // Sport
    {"#C8102E", "#0B6E4F", "#E6B800", "#FAFAFA"},  // Holiday
    {"#2EC4B6", "#F4A261", "#0077B6", "#FF8FAB"},  // Beach
}};
// The size is written out by hand, so a ninth colour needs the 8 raised as well. Taking a colour
// out without lowering it leaves a null pointer in the last place.
const std::array<const char*, 8> kNaturalHair = {"#1C1A19", "#3B2A20", "#6B4A2E", "#8E3B1F",
                                                 "#E0C07A", "#EDE6D6", "#B23A1A", "#4A3728"};
// Kept apart from the natural shades and shorter, five against eight, so an index valid for one
// list may be out of range for the other.
const std::array<const char*, 5> kFantasyHair = {"#F78FB3", "#B39DDB", "#4FC3F7", "#80CBC4", "#CFD8DC"};
// As in the lists above, each entry is a hash sign and six hexadecimal digits, with no alpha part;
// keep that form when adding one.
const std::array<const char*, 8> kEyeColors = {"#3F7FD8", "#3B9E5A", "#8A5A2B", "#8E44C7",
                                               "#D9822B", "#1FA3A3", "#C2185B", "#5C6BC0"};

}  // namespace content_tool
