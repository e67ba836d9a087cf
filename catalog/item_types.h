/*
 * Builds each enumeration and its compile-time name table from one macro list, so the two cannot
 * drift apart. A list macro takes another macro as its argument and applies it to each member:
 * once to produce the enumerators, once to produce their names as texts. EnumTraits holds the
 * resulting array, and the function templates below convert between value and name by using the
 * value as the array index. Those templates compile just for enumerations that have been given a
 * table.
 */
#pragma once
// The kinds of wearable item, the type enumeration of each kind and the small enumerations
// the catalog records use. Names and values are stored in profiles and catalog texts, so
// they never change: each enumeration's members are listed once below, in declaration
// order (values count up from 0), and the name tables are generated from those lists.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// Name table of an enumeration whose values count up from 0 in declaration order.
template <class E>
struct EnumTraits;  // specialised by FS_ENUM_NAMES

// Safe to call with a number read from storage: a value past the end gives an empty view, and a
// negative one turns into a huge index and fails the same test. ItemType 2 gives "Shirt", 11 gives
// an empty view.
template <class E>
constexpr std::string_view EnumName(E value) {
  const auto& names = EnumTraits<E>::names;
  const auto index = static_cast<size_t>(value);
  return index < names.size() ? names[index] : std::string_view();
}

// The member with exactly this name (letter case included), if any.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  // Tries the names in order, and the position of the match is the value: "Shoe" gives ItemType 3,
  // while "shoe" gives no value.
  const auto& names = EnumTraits<E>::names;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// Valid values run from 0 to one below this count. A None member is counted too, so EmotionType,
// with 22 emotions, gives 23.
template <class E>
constexpr size_t EnumCount() {
  return EnumTraits<E>::names.size();
}

// The comma after the last member is allowed both in an enumeration and in a braced initialiser.
#define FS_ENUM_MEMBER(name) name,
// #name quotes the member's own spelling, so renaming a member also changes the text that
// EnumFromName accepts.
#define FS_ENUM_STRING(name) std::string_view(#name),
// The array's length is deduced from the expanded list. The macro has to stand after the
// enumeration, in namespace game, and before the first use of a name function on that enumeration.
#define FS_ENUM_NAMES(Enum, MEMBERS)                                   \
  template <>                                                          \
  struct EnumTraits<Enum> {                                            \
    static constexpr std::array names{MEMBERS(FS_ENUM_STRING)};        \
  };

// Unlike the per-kind lists below, this one has no None: 0 is Hat, a real kind.
#define FS_ITEM_TYPE_MEMBERS(X) \
  X(Hat) X(Skirt) X(Shirt) X(Shoe) X(Emotion) X(Hair) X(FullDress) X(Glass) X(Bag) X(Wing) X(Neck)
enum class ItemType : int32_t { FS_ITEM_TYPE_MEMBERS(FS_ENUM_MEMBER) };
// kItemTypeCount below is written by hand and must grow with the list; EnumCount<ItemType>() gives
// the same 11 from the table.
FS_ENUM_NAMES(ItemType, FS_ITEM_TYPE_MEMBERS)
inline constexpr int kItemTypeCount = 11;

// How an item is paid for.
#define FS_CURRENCY_MEMBERS(X) X(FREE) X(COIN) X(ADS) X(Event)
// The mixed letter case matters for lookups: "COIN" and "Event" are found, "Coin" and "EVENT" are
// not.
enum class Currency : int32_t { FS_CURRENCY_MEMBERS(FS_ENUM_MEMBER) };
FS_ENUM_NAMES(Currency, FS_CURRENCY_MEMBERS)

// The theme of a show.
#define FS_THEME_POOL_MEMBERS(X) X(Modern) X(School) X(Universe) X(Ancient) X(Summer) X(Sport) X(Holiday) X(Beach)
enum class ThemePool : int32_t { FS_THEME_POOL_MEMBERS(FS_ENUM_MEMBER) };
// kThemeCount is another hand-written count to keep equal to the list's length.
FS_ENUM_NAMES(ThemePool, FS_THEME_POOL_MEMBERS)
inline constexpr int kThemeCount = 8;

// How an item is put on a character.
#define FS_WEAR_TYPE_MEMBERS(X) X(ModelType) X(MaterialType) X(AdvancedType)
enum class WearType : int32_t { FS_WEAR_TYPE_MEMBERS(FS_ENUM_MEMBER) };
FS_ENUM_NAMES(WearType, FS_WEAR_TYPE_MEMBERS)

// The type enumeration of each kind; None (0) is the empty slot.
#define FS_HAT_TYPE_MEMBERS(X) \
  X(None) X(HeadPhone1) X(HeadPhone2) X(HeadPhone3) X(HeadPhone4) X(HeadPhone5) X(HeadPhone6) \
  X(Band1) X(Band2) X(Band3) X(Band4) X(Band5) X(Band6) X(Band7) X(Band8) X(Bow1) X(Bow2) \
  X(Bow3) X(Bow4) X(Hat1) X(Hat2) X(Hat3) X(Hat4) X(Hat5) X(Hat6) X(Hat7) X(Hat8) X(Hat9) \
  X(Hat10) X(Hat11) X(Hat12) X(Hat13) X(Hat14) X(Hat15) X(Hat16) X(Hat17) X(Hat18) X(Hat19) \
  X(Hat20) X(Bow5) X(Bow6) X(Band9) X(Band10) X(Band11) X(Band12) X(Band13) X(Band14) X(Band15) \
  X(Band16) X(Bow7) X(Bow8) X(Bow9) X(Bow10) X(Bow11) X(Bow12) X(HeadPhone7) X(HeadPhone8) \
  X(HeadPhone9) X(HeadPhone10) X(HeadPhone11) X(HeadPhone12) X(HeadPhone13) X(HeadPhone14) \
  X(HeadPhone15) X(HeadPhone16) X(HeadPhone17) X(HeadPhone18) X(HeadPhone19) X(HeadPhone20) \
  X(Hat21) X(Hat22) X(Hat23) X(Hat24) X(Hat25) X(Hat26)

enum class HatType : int32_t { FS_HAT_TYPE_MEMBERS(FS_ENUM_MEMBER) };
// The number in a name is not the value: Hat1 is 19, and Bow5 is 39 because it follows Hat20. New
// members belong at the end, whatever their family.
FS_ENUM_NAMES(HatType, FS_HAT_TYPE_MEMBERS)

#define FS_SKIRT_TYPE_MEMBERS(X) \
  X(None) X(Skirt1) X(Trouser1) X(Trouser2) X(Trouser3) X(Trouser4) X(Trouser5) X(Trouser6) \
  X(Skirt2) X(Skirt3) X(Skirt4) X(Skirt5) X(Skirt6) X(Skirt7) X(Skirt8) X(Skirt9) X(Skirt10) \
  X(Skirt11) X(Skirt12) X(Swim1) X(Swim2) X(Skirt13) X(Skirt14) X(Skirt15) X(Trouser7) \
  X(Trouser8) X(Trouser9) X(Trouser10) X(Trouser11) X(Trouser12) X(Trouser13) X(Trouser14) \
  X(Trouser15) X(Trouser16) X(Trouser17) X(Trouser18) X(Trouser19) X(Trouser20) X(Trouser21) \
  X(Trouser22) X(Trouser23) X(Trouser24) X(Trouser25) X(Trouser26) X(Trouser27) X(Trouser28) \
  X(Trouser29) X(Trouser30) X(Trouser31) X(Trouser32) X(Skirt16)

enum class SkirtType : int32_t { FS_SKIRT_TYPE_MEMBERS(FS_ENUM_MEMBER) };
FS_ENUM_NAMES(SkirtType, FS_SKIRT_TYPE_MEMBERS)

#define FS_SHIRT_TYPE_MEMBERS(X) \
  X(None) X(Shirt1) X(Shirt2) X(Shirt3) X(Shirt4) X(Shirt5) X(Shirt6) X(Shirt7) X(Shirt8) \
  X(Shirt9) X(Coat7) X(Coat8) X(Coat1) X(Coat2) X(Coat3) X(Coat4) X(Coat5) X(Coat6) X(Coat12) \
  X(Coat13) X(Coat14) X(Coat15) X(Coat16) X(Coat17) X(Coat18) X(Coat19) X(Coat20) X(Shirt10) \
  X(Shirt11) X(Shirt12) X(Shirt13) X(Shirt14) X(Shirt15) X(Shirt16) X(Shirt17) X(Shirt18) \
  X(Shirt19) X(Shirt20) X(Shirt21) X(Shirt22) X(Shirt23) X(Shirt24) X(Shirt25) X(Shirt26) \
  X(Shirt27) X(Shirt28) X(Shirt29) X(Swim1) X(Swim2) X(Swim3) X(Swim4) X(Swim5) X(Swim6) \
  X(Swim7) X(Swim8) X(Swim9) X(Swim10)

enum class ShirtType : int32_t { FS_SHIRT_TYPE_MEMBERS(FS_ENUM_MEMBER) };
// Coat7 (10) and Coat8 (11) come before Coat1 (12). Swim1 is 47 here but 19 in SkirtType, so a
// stored name or value means something only together with its kind.
FS_ENUM_NAMES(ShirtType, FS_SHIRT_TYPE_MEMBERS)

#define FS_SHOE_TYPE_MEMBERS(X) \
  X(None) X(Shoe1) X(Shoe2) X(Shoe3) X(Shoe4) X(Shoe5) X(Shoe6) X(Shoe7) X(Shoe8) X(Shoe9) \
  X(Shoe10) X(Shoe11) X(Shoe12) X(Shoe13) X(Shoe14) X(Shoe15) X(Shoe16) X(Shoe17) X(Shoe18) \
  X(Shoe19) X(Shoe20)

enum class ShoeType : int32_t { FS_SHOE_TYPE_MEMBERS(FS_ENUM_MEMBER) };
FS_ENUM_NAMES(ShoeType, FS_SHOE_TYPE_MEMBERS)

#define FS_EMOTION_TYPE_MEMBERS(X) \
  X(None) X(Emotion1) X(Emotion2) X(Emotion3) X(Emotion4) X(Emotion5) X(Emotion6) X(Emotion7) \
  X(Emotion8) X(Emotion9) X(Emotion10) X(Emotion11) X(Emotion12) X(Emotion13) X(Emotion14) \
  X(Emotion15) X(Emotion16) X(Emotion17) X(Emotion18) X(Emotion19) X(Emotion20) X(Emotion21) \
  X(Emotion22)

enum class EmotionType : int32_t { FS_EMOTION_TYPE_MEMBERS(FS_ENUM_MEMBER) };
FS_ENUM_NAMES(EmotionType, FS_EMOTION_TYPE_MEMBERS)

#define FS_HAIR_TYPE_MEMBERS(X) \
  X(None) X(Hair1) X(Hair2) X(Hair3) X(Hair4) X(Hair5) X(Hair6) X(Hair7) X(Hair8) X(Hair9) \
  X(Hair10) X(Hair11) X(Hair12) X(Hair13) X(Hair14) X(Hair15) X(Hair16) X(Hair17) X(Hair18) \
  X(Hair19) X(Hair20) X(Hair21) X(Hair24) X(Hair22) X(Hair23)

enum class HairType : int32_t { FS_HAIR_TYPE_MEMBERS(FS_ENUM_MEMBER) };
// Hair24 comes before Hair22, so it has the value 22, while Hair22 is 23 and Hair23 is 24.
FS_ENUM_NAMES(HairType, FS_HAIR_TYPE_MEMBERS)

#define FS_FULL_DRESS_TYPE_MEMBERS(X) \
  X(None) X(Dress1) X(Dress2) X(Dress3) X(Dress4) X(Dress5) X(Dress6) X(Dress7) X(Dress8) \
  X(Dress9) X(Dress10) X(Dress11) X(Dress12) X(Dress13) X(Dress14) X(Dress15) X(Dress16) \
  X(Dress17) X(Dress19) X(Dress20) X(Dress21) X(Dress22) X(Dress23) X(Dress24) X(Dress25) \
  X(Dress26) X(Dress27) X(Dress28) X(Dress29) X(Dress30)

enum class FullDressType : int32_t { FS_FULL_DRESS_TYPE_MEMBERS(FS_ENUM_MEMBER) };
// There is no Dress18, so from Dress19 on the value is one below the number in the name: Dress19
// is 18, Dress30 is 29.
FS_ENUM_NAMES(FullDressType, FS_FULL_DRESS_TYPE_MEMBERS)

#define FS_GLASS_TYPE_MEMBERS(X) \
  X(None) X(Glass1) X(Glass2) X(Glass3) X(Glass4) X(Glass5) X(Glass6) X(Glass7) X(Glass8) \
  X(Glass9) X(Glass10) X(Glass11) X(Glass12) X(Glass13) X(Glass14) X(Glass15) X(Glass16) \
  X(Glass17) X(Glass18) X(Glass19) X(Glass20) X(Glass21) X(Glass22) X(Glass23)

enum class GlassType : int32_t { FS_GLASS_TYPE_MEMBERS(FS_ENUM_MEMBER) };
FS_ENUM_NAMES(GlassType, FS_GLASS_TYPE_MEMBERS)

#define FS_NECK_TYPE_MEMBERS(X) \
  X(None) X(Necklace1) X(Necklace2) X(Necklace3) X(Necklace4) X(Necklace5) X(Necklace6) \
  X(Necklace7) X(Necklace8) X(Necklace9) X(Necklace10) X(Scarf1) X(Scarf2) X(Scarf3) X(Scarf4) \
  X(Scarf5) X(Scarf6) X(Necklace11) X(Necklace12) X(Necklace13) X(Necklace14) X(Necklace15) \
  X(Necklace16) X(Necklace17) X(Necklace18) X(Necklace19) X(Necklace20) X(Scarf7) X(Scarf8) \
  X(Scarf9) X(Scarf10) X(Scarf11) X(Scarf12) X(Scarf13) X(Scarf14) X(Scarf15) X(Scarf16) \
  X(Scarf17) X(Scarf18) X(Scarf19) X(Scarf20) X(Scarf21)

enum class NeckType : int32_t { FS_NECK_TYPE_MEMBERS(FS_ENUM_MEMBER) };
// Necklaces and scarves alternate in blocks: Scarf1 is 11, Necklace11 is 17, Scarf7 is 27.
FS_ENUM_NAMES(NeckType, FS_NECK_TYPE_MEMBERS)

#define FS_BAG_TYPE_MEMBERS(X) \
  X(None) X(Bag1) X(Bag2) X(Bag3) X(Bag4) X(Bag5) X(Bag6) X(Bag7) X(Bag8) X(Bag9) X(Bag10) \
  X(Bag11) X(Bag12) X(Bag13) X(Bag14) X(Bag15) X(Bag16) X(Bag17) X(Bag18) X(Bag19) X(Bag20)

enum class BagType : int32_t { FS_BAG_TYPE_MEMBERS(FS_ENUM_MEMBER) };
FS_ENUM_NAMES(BagType, FS_BAG_TYPE_MEMBERS)

#define FS_WING_TYPE_MEMBERS(X) \
  X(None) X(Wing1) X(Wing2) X(Wing3) X(Wing4) X(Wing5) X(Wing6) X(Wing7) X(Wing8) X(Wing9) \
  X(Wing10) X(Wing11) X(Wing12) X(Wing13) X(Wing14) X(Wing15) X(Wing16) X(Wing17) X(Wing18) \
  X(Wing19) X(Wing20) X(Wing21) X(Wing22) X(Wing23) X(Wing24) X(Wing25) X(Wing26) X(Wing27)

enum class WingType : int32_t { FS_WING_TYPE_MEMBERS(FS_ENUM_MEMBER) };
FS_ENUM_NAMES(WingType, FS_WING_TYPE_MEMBERS)

}  // namespace game
