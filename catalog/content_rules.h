#pragma once
// Fixed facts of the game that the shipped catalogs must serve, in one place so the content
// checks and the game read the same numbers: how the shelves of a show are filled, which
// items the daily and online gifts hand out, and the pools the rivals' starting looks are
// drawn from.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalog/item_types.h"

namespace game::content {

// One shelf group of the map, in filling order.
struct ShelfGroup {
  std::string_view shelfList;  // MapManager's list
  ItemType kind;
  int32_t typeGroup;  // 0: every record of the kind
  int count;          // shelves filled
  bool freeFirst;     // the first FREE record found goes to the first shelf
  int trimFrom;       // the lowest index the random trim may remove
};

inline constexpr std::array<ShelfGroup, 14> kShelfGroups{{
    {"skirtShelfList", ItemType::Skirt, 0, 12, true, 1},
    {"shoeShelkList", ItemType::Shoe, 0, 8, true, 1},
    {"shirtShelfList", ItemType::Shirt, 0, 11, true, 1},
    {"headphoneShelfList", ItemType::Hat, 1, 5, true, 1},
    {"muShelfList", ItemType::Hat, 2, 6, true, 1},
    {"noShelfList", ItemType::Hat, 3, 5, true, 1},
    {"hairShelfList", ItemType::Hair, 0, 11, false, 0},
    {"emotionShelfList", ItemType::Emotion, 0, 10, true, 1},
    {"dressShelfList", ItemType::FullDress, 0, 16, true, 1},
    {"bagShelfList", ItemType::Bag, 0, 9, true, 1},
    {"wingShelfList", ItemType::Wing, 0, 5, false, 0},
    {"glassShelfList", ItemType::Glass, 0, 8, true, 1},
    {"necklaceShelfList", ItemType::Neck, 1, 5, true, 1},
    {"scarfShelfList", ItemType::Neck, 2, 5, true, 1},
}};

// A gift: catalog item numbers (added to the owned list in this order) and gold.
struct Gift {
  std::vector<int32_t> items;
  int32_t gold;
};

// Daily gifts by day index 0..6.
inline const std::array<Gift, 7> kDailyGifts{{
    {{308}, 100},
    {{421, 734}, 150},
    {{311, 702, 121}, 150},
    {{422, 705}, 250},
    {{739, 938, 116}, 250},
    {{1115, 525}, 400},
    {{1019, 903, 807}, 400},
}};

// Online gifts; gift i is claimed at onlineRwCount 2 (i + 1), after a wait of that many minutes.
inline const std::array<Gift, 10> kOnlineGifts{{
    {{526}, 50},
    {{712, 815}, 50},
    {{122}, 100},
    {{423}, 100},
    {{1009, 748}, 100},
    {{909}, 200},
    {{1106, 540}, 200},
    {{424, 304}, 200},
    {{1118, 714}, 200},
    {{905, 946, 539}, 200},
}};

// The rivals' starting-look pools (EnemyManager's defaults).
inline constexpr std::array kPresetEmo{EmotionType::Emotion2,  EmotionType::Emotion4,  EmotionType::Emotion10,
                                       EmotionType::Emotion11, EmotionType::Emotion15, EmotionType::Emotion16,
                                       EmotionType::Emotion17, EmotionType::Emotion18, EmotionType::Emotion20,
                                       EmotionType::Emotion21};
inline constexpr std::array kPresetShirt{ShirtType::Swim1, ShirtType::Swim2, ShirtType::Swim3, ShirtType::Swim5,
                                         ShirtType::Swim6, ShirtType::Swim7, ShirtType::Swim8, ShirtType::Swim10};
inline constexpr std::array kPresetSkirt{SkirtType::Trouser26, SkirtType::Trouser6,  SkirtType::Trouser18,
                                         SkirtType::Trouser21, SkirtType::Trouser23, SkirtType::Trouser27,
                                         SkirtType::Trouser28, SkirtType::Trouser29};
inline constexpr std::array kPresetHair{HairType::Hair1,  HairType::Hair3,  HairType::Hair6,  HairType::Hair8,
                                        HairType::Hair10, HairType::Hair11, HairType::Hair14, HairType::Hair22,
                                        HairType::Hair21, HairType::Hair24};
inline constexpr std::array kPresetShoe{ShoeType::Shoe9, ShoeType::Shoe10, ShoeType::Shoe1,
                                        ShoeType::Shoe8, ShoeType::Shoe17, ShoeType::Shoe2};

// The two stage decors (loaded by GameConfig) and the scene resources shipped with the
// catalogs.
inline constexpr std::string_view kClassroomAddress = "Decor/Classroom";
inline constexpr std::string_view kBeachAddress = "Decor/Beach";
inline constexpr std::string_view kBaseTopAddress = "Materials/BaseTop";
inline constexpr std::string_view kBaseBotAddress = "Materials/BaseBot";
inline constexpr std::string_view kBaseHeadAddress = "Materials/BaseHead";
inline constexpr std::string_view kHair2SampleAddress = "Items/Hair/Hair2Sample/Item";
// The icons of the eleven kinds (in ItemType order) and the two verdict backgrounds.
inline constexpr std::array<std::string_view, 11> kKindIconAddresses{
    "Icons/Kinds/Hat", "Icons/Kinds/Skirt", "Icons/Kinds/Shirt", "Icons/Kinds/Shoe", "Icons/Kinds/Emotion",
    "Icons/Kinds/Hair", "Icons/Kinds/FullDress", "Icons/Kinds/Glass", "Icons/Kinds/Bag", "Icons/Kinds/Wing",
    "Icons/Kinds/Neck"};
inline constexpr std::string_view kPerfectBackgroundAddress = "Icons/Verdict/Perfect";
inline constexpr std::string_view kGoodBackgroundAddress = "Icons/Verdict/Good";

}  // namespace game::content
