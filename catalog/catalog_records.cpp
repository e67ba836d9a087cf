/*
 * Fills and reads a cache of loaded templates, held by GameLiveData and keyed within a kind by
 * type, and prepares the score lookup of the records. LoadAsset starts two loads whose completions
 * fill the two halves of one cache entry in either order; GetDeco and GetItem read that entry and
 * start no load. ScoreOf answers from mappingDict, so InitRecords has to run over the list first.
 */
#include "catalog/catalog_records.h"

#include <string>

#include "catalog/game_live_data.h"
#include "catalog/item.h"
#include "catalog/load_asset_ref_utility.h"
#include "platform/system/log.h"

namespace game {

template <class T>
void ItemRecord<T>::LoadAsset() const {
  // A local copy for the lambdas to capture by value; naming `type` inside them would need `this`,
  // which may be gone by completion.
  const T recordType = type;
  LoadAssetRefUtility::GetAssetAsync<platform::SceneObject>(
      afDeco, [recordType](platform::SceneObject* obj) { StoreDeco(recordType, obj); });
  LoadAssetRefUtility::GetAssetAsync<platform::SceneObject>(
      afItem, [recordType](platform::SceneObject* obj) { StoreItem(recordType, obj); });
}

template <class T>
platform::SceneObject* ItemRecord<T>::GetDeco() const {
  if (!GameLiveData::ins) return nullptr;
  auto& map = GameLiveData::ins->LiveData<T>();
  auto it = map.find(type);
  return it == map.end() ? nullptr : it->second.deco.get();
}

template <class T>
Item* ItemRecord<T>::GetItem() const {
  if (!GameLiveData::ins) return nullptr;
  auto& map = GameLiveData::ins->LiveData<T>();
  auto it = map.find(type);
  return it == map.end() ? nullptr : it->second.item.get();
}

template <class T>
int32_t ItemRecord<T>::ScoreOf(ThemePool theme) const {
  auto it = mappingDict.find(theme);
  if (it != mappingDict.end()) return it->second;
  platform::log::Error(std::string(KindTraits<T>::catalogClass) + " - " + std::string(EnumName(type)) +
                       " has no score for the theme " + std::string(EnumName(theme)));
  return 0;
}

namespace {
template <class T>
std::map<T, DecoAndItem>* Cache(T type) {
  // Without GameLiveData a completed load is logged and dropped, whereas the getters return none
  // silently.
  if (GameLiveData::ins) return &GameLiveData::ins->LiveData<T>();
  platform::log::Error("GameLiveData - no cache for the loaded " + std::string(EnumName(KindTraits<T>::kind)) + " " +
                       std::string(EnumName(type)));
  return nullptr;
}
}  // namespace

template <class T>
void ItemRecord<T>::StoreDeco(T type, platform::SceneObject* obj) {
  auto* map = Cache(type);
  if (!map) return;
  auto it = map->find(type);
  if (it == map->end()) {
    // The first completion creates the entry with the other half null; the second takes the branch
    // below and leaves the first half alone.
    map->emplace(type, DecoAndItem(obj, nullptr));
  } else {
    it->second.deco = obj;
  }
}

template <class T>
void ItemRecord<T>::StoreItem(T type, platform::SceneObject* obj) {
  auto* map = Cache(type);
  if (!map) return;
  // A null obj is stored as a null item, replacing one cached earlier.
  Item* item = obj ? obj->GetComponent<Item>() : nullptr;
  auto it = map->find(type);
  if (it == map->end()) {
    map->emplace(type, DecoAndItem(nullptr, item));
  } else {
    it->second.item = item;
  }
}

template <class Record>
bool InitRecords(std::vector<Record>& list, std::string_view catalogName) {
  bool sound = true;
  for (Record& record : list) {
    // Without this a second Init would meet its own earlier entries and report each theme as
    // listed twice.
    record.mappingDict.clear();
    for (const ThemeScoreMapping& mapping : record.mappingList) {
      // emplace leaves an existing key alone: Modern 5 followed by Modern 8 keeps 5 and lands
      // here.
      if (!record.mappingDict.emplace(mapping.theme, mapping.score).second) {
        platform::log::Error(std::string(catalogName) + " - " + std::string(EnumName(record.type)) +
                             " lists the theme " + std::string(EnumName(mapping.theme)) +
                             " twice; the first score is kept");
        sound = false;
      }
    }
  }
  return sound;
}

#define FS_INSTANTIATE(T)                                                                          \
  template class ItemRecord<T>;                                                                    \
  template bool InitRecords<KindTraits<T>::Record>(std::vector<KindTraits<T>::Record>&, std::string_view);
FS_ITEM_KIND_TYPES(FS_INSTANTIATE)
#undef FS_INSTANTIATE

}  // namespace game
