#pragma once
// Catalog records, the catalogs that hold them and the icon catalogs, one of each per item
// kind. The eleven record classes share one implementation, ItemRecord<T>, over the kind's
// type enumeration T; KindTraits<T> ties each enumeration to its classes and field names,
// so code that treats every kind alike (loading, import, checks) is written once.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "catalog/item_types.h"
#include "platform/assets/assets.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"

namespace game {

class Item;

struct ThemeScoreMapping {
  ThemePool theme = ThemePool::Modern;
  int32_t score = 0;
  ThemeScoreMapping() = default;
  ThemeScoreMapping(ThemePool aTheme, int32_t aScore) : theme(aTheme), score(aScore) {}
  bool operator==(const ThemeScoreMapping&) const = default;
};

// Hats and necks carry the shelf sub-group; the other kinds have no such field.
template <class T>
inline constexpr bool kHasTypeGroup = std::is_same_v<T, HatType> || std::is_same_v<T, NeckType>;

namespace detail {
template <bool>
struct TypeGroupField {
  bool operator==(const TypeGroupField&) const = default;
};
template <>
struct TypeGroupField<true> {
  // Hats: 1 headphones, 2 hats, 3 bows and bands. Necks: 1 necklaces, 2 scarves.
  int32_t typeGroup = 0;
  bool operator==(const TypeGroupField&) const = default;
};
}  // namespace detail

template <class T>
class ItemRecord : public detail::TypeGroupField<kHasTypeGroup<T>> {
 public:
  using Type = T;

  T type = T::None;  // unique within its catalog
  int32_t itemId = 0;  // unique across all catalogs
  Currency currency = Currency::FREE;
  int32_t price = 0;  // gold; read only for COIN
  std::vector<ThemeScoreMapping> mappingList;  // each theme once, as stored
  std::map<ThemePool, int32_t> mappingDict;    // built by the catalog's Init
  platform::AssetRef afDeco;  // display object template for a shelf
  platform::AssetRef afItem;  // wearable template; its root carries an Item

  // Starts loading both assets; either completion may run before this returns.
  void LoadAsset() const;
  // The cached templates of this record's type, or none (not loaded yet, or failed).
  platform::SceneObject* GetDeco() const;
  Item* GetItem() const;

  // The score under `theme`; 0 (with an error line) when the record does not list it.
  int32_t ScoreOf(ThemePool theme) const;
  int32_t typeGroupValue() const {
    if constexpr (kHasTypeGroup<T>) return this->typeGroup;
    return 0;
  }

  bool operator==(const ItemRecord&) const = default;

 protected:
  // The completions of the two loads; they use only the type, never the record itself,
  // so a record may go away while its loads are in flight.
  static void StoreDeco(T type, platform::SceneObject* obj);
  static void StoreItem(T type, platform::SceneObject* obj);
};

#define FS_RECORD_CLASS(Record, T, Prefix)                                           \
  class Record : public ItemRecord<T> {                                              \
   public:                                                                           \
    void OnLoad##Prefix##Deco(platform::SceneObject* obj) { StoreDeco(type, obj); } \
    void OnLoad##Prefix##Item(platform::SceneObject* obj) { StoreItem(type, obj); } \
  };

FS_RECORD_CLASS(HatData, HatType, Hat)
FS_RECORD_CLASS(SkirtData, SkirtType, Skirt)
FS_RECORD_CLASS(ShirtData, ShirtType, Shirt)
FS_RECORD_CLASS(ShoeData, ShoeType, Shoe)
FS_RECORD_CLASS(EmotionData, EmotionType, Emo)
FS_RECORD_CLASS(HairData, HairType, Hair)
FS_RECORD_CLASS(DressData, FullDressType, Dress)
FS_RECORD_CLASS(GlassData, GlassType, Glass)
FS_RECORD_CLASS(BagData, BagType, Bag)
FS_RECORD_CLASS(WingData, WingType, Wing)
FS_RECORD_CLASS(NeckData, NeckType, Neck)
#undef FS_RECORD_CLASS

// (Re)builds every record's mappingDict from its mappingList, in list order. A record that
// lists a theme twice is a data error: it is logged naming the record and the theme, the
// first score is kept and the remaining records are still prepared. Returns whether every
// record was sound.
template <class Record>
bool InitRecords(std::vector<Record>& list, std::string_view catalogName);

// An icon of the inventory screen.
template <class T>
struct IconRecord {
  T type = T::None;
  std::shared_ptr<platform::Sprite> icon;
};

#define FS_CATALOG_CLASSES(T, Record, Catalog, listField, IconData, IconCatalog, iconListField) \
  class Catalog : public platform::Object {                                                      \
   public:                                                                                       \
    std::vector<Record> listField;                                                               \
    bool Init() { return InitRecords(listField, #Catalog); }                                     \
  };                                                                                             \
  struct IconData : IconRecord<T> {};                                                            \
  class IconCatalog : public platform::Object {                                                  \
   public:                                                                                       \
    std::vector<IconData> iconListField;                                                         \
  };

FS_CATALOG_CLASSES(HatType, HatData, ScriptableHat, listHat, HatIconData, ScriptableHatIcon, listIconHat)
FS_CATALOG_CLASSES(SkirtType, SkirtData, ScriptableSkirt, listSkirt, SkirtIconData, ScriptableSkirtIcon, listIconSkirt)
FS_CATALOG_CLASSES(ShirtType, ShirtData, ScriptableShirt, listShirt, ShirtIconData, ScriptableShirtIcon, listIconShirt)
FS_CATALOG_CLASSES(ShoeType, ShoeData, ScriptableShoe, listShoe, ShoeIconData, ScriptableShoeIcon, listIconShoe)
FS_CATALOG_CLASSES(EmotionType, EmotionData, ScriptableEmotion, listEmotion, EmotionIconData, ScriptableEmotionIcon,
                   listIconEmotion)
FS_CATALOG_CLASSES(HairType, HairData, ScriptableHair, listHair, HairIconData, ScriptableHairIcon, listIconHair)
FS_CATALOG_CLASSES(FullDressType, DressData, ScriptableDress, listDress, DressIconData, ScriptableDressIcon, listIconDress)
FS_CATALOG_CLASSES(GlassType, GlassData, ScriptableGlass, listGlass, GlassIconData, ScriptableGlassIcon, listIconGlass)
FS_CATALOG_CLASSES(BagType, BagData, ScriptableBag, listBag, BagIconData, ScriptableBagIcon, listIconBag)
FS_CATALOG_CLASSES(WingType, WingData, ScriptableWing, listWing, WingIconData, ScriptableWingIcon, listIconWing)
FS_CATALOG_CLASSES(NeckType, NeckData, ScriptableNeck, listNeck, NeckIconData, ScriptableNeckIcon, listIconNeck)
#undef FS_CATALOG_CLASSES

// What belongs to the kind whose type enumeration is T.
template <class T>
struct KindTraits;

// The catalog and icon catalog addresses are the keys the game asks the loader for.
#define FS_KIND_TRAITS(T, Kind, RecordClass, CatalogClass, listField, IconClass, IconCatalogClass, iconListField, \
                       catalogFile, assetName)                                                                \
  template <>                                                                                                \
  struct KindTraits<T> {                                                                                     \
    static constexpr ItemType kind = ItemType::Kind;                                                         \
    using Record = RecordClass;                                                                              \
    using Catalog = CatalogClass;                                                                            \
    using IconRecord = IconClass;                                                                            \
    using IconCatalog = IconCatalogClass;                                                                    \
    static constexpr std::string_view catalogClass = #CatalogClass;                                          \
    static constexpr std::string_view listName = #listField;                                                 \
    static constexpr std::string_view iconCatalogClass = #IconCatalogClass;                                  \
    static constexpr std::string_view iconListName = #iconListField;                                         \
    static constexpr std::string_view fileStem = catalogFile;                                                \
    static constexpr std::string_view catalogAddress = "Assets/_Gameplay/Data/Scriptable/" assetName "Data.asset"; \
    static constexpr std::string_view iconAddress =                                                          \
        "Assets/_Gameplay/Data/ImageData/ScriptableOB/" assetName "IconData.asset";                          \
    static std::vector<Record>& List(Catalog& c) { return c.listField; }                                     \
    static const std::vector<Record>& List(const Catalog& c) { return c.listField; }                         \
    static std::vector<IconRecord>& Icons(IconCatalog& c) { return c.iconListField; }                        \
    static const std::vector<IconRecord>& Icons(const IconCatalog& c) { return c.iconListField; }            \
  };

FS_KIND_TRAITS(HatType, Hat, HatData, ScriptableHat, listHat, HatIconData, ScriptableHatIcon, listIconHat, "hat", "Hat")
FS_KIND_TRAITS(SkirtType, Skirt, SkirtData, ScriptableSkirt, listSkirt, SkirtIconData, ScriptableSkirtIcon,
               listIconSkirt, "skirt", "Skirt")
FS_KIND_TRAITS(ShirtType, Shirt, ShirtData, ScriptableShirt, listShirt, ShirtIconData, ScriptableShirtIcon,
               listIconShirt, "shirt", "Shirt")
FS_KIND_TRAITS(ShoeType, Shoe, ShoeData, ScriptableShoe, listShoe, ShoeIconData, ScriptableShoeIcon, listIconShoe,
               "shoe", "Shoe")
FS_KIND_TRAITS(EmotionType, Emotion, EmotionData, ScriptableEmotion, listEmotion, EmotionIconData,
               ScriptableEmotionIcon, listIconEmotion, "emotion", "Emotion")
FS_KIND_TRAITS(HairType, Hair, HairData, ScriptableHair, listHair, HairIconData, ScriptableHairIcon, listIconHair,
               "hair", "Hair")
FS_KIND_TRAITS(FullDressType, FullDress, DressData, ScriptableDress, listDress, DressIconData, ScriptableDressIcon,
               listIconDress, "dress", "Dress")
FS_KIND_TRAITS(GlassType, Glass, GlassData, ScriptableGlass, listGlass, GlassIconData, ScriptableGlassIcon,
               listIconGlass, "glass", "Glass")
FS_KIND_TRAITS(BagType, Bag, BagData, ScriptableBag, listBag, BagIconData, ScriptableBagIcon, listIconBag, "bag", "Bag")
FS_KIND_TRAITS(WingType, Wing, WingData, ScriptableWing, listWing, WingIconData, ScriptableWingIcon, listIconWing,
               "wing", "Wing")
FS_KIND_TRAITS(NeckType, Neck, NeckData, ScriptableNeck, listNeck, NeckIconData, ScriptableNeckIcon, listIconNeck,
               "neck", "Neck")
#undef FS_KIND_TRAITS

template <class T>
using RecordOf = typename KindTraits<T>::Record;
template <class T>
using CatalogOf = typename KindTraits<T>::Catalog;

// X(T) for the eleven type enumerations in ItemType order (explicit instantiations).
#define FS_ITEM_KIND_TYPES(X) \
  X(HatType) X(SkirtType) X(ShirtType) X(ShoeType) X(EmotionType) X(HairType) X(FullDressType) X(GlassType) \
  X(BagType) X(WingType) X(NeckType)

// A value naming a type enumeration, for visiting every kind.
template <class T>
struct KindTag {
  using Type = T;
};

// Calls f(KindTag<T>{}) for the eleven type enumerations in ItemType order.
template <class F>
void ForEachKind(F&& f) {
  f(KindTag<HatType>{});
  f(KindTag<SkirtType>{});
  f(KindTag<ShirtType>{});
  f(KindTag<ShoeType>{});
  f(KindTag<EmotionType>{});
  f(KindTag<HairType>{});
  f(KindTag<FullDressType>{});
  f(KindTag<GlassType>{});
  f(KindTag<BagType>{});
  f(KindTag<WingType>{});
  f(KindTag<NeckType>{});
}

// Calls f(KindTag<T>{}) for the type enumeration of `kind`; returns false for a value
// outside ItemType.
template <class F>
bool VisitKind(ItemType kind, F&& f) {
  bool found = false;
  ForEachKind([&](auto tag) {
    if (KindTraits<typename decltype(tag)::Type>::kind == kind) {
      found = true;
      f(tag);
    }
  });
  return found;
}

// The first record of `type` in `list`, or none.
template <class Record>
const Record* FindRecord(const std::vector<Record>& list, typename Record::Type type) {
  for (const Record& r : list)
    if (r.type == type) return &r;
  return nullptr;
}
template <class Record>
Record* FindRecord(std::vector<Record>& list, typename Record::Type type) {
  for (Record& r : list)
    if (r.type == type) return &r;
  return nullptr;
}

}  // namespace game
