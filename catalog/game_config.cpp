/*
 * Turns an item type into its catalog record, then into the Item of the loaded template, and from
 * there into a scene copy or a material: GetData feeds CachedItem, which feeds CopyItem and
 * ItemMaterial. Until LoadConfigData has filled the catalog pointers, these lookups log an error
 * and give nothing. Shared art and stage decors arrive through asynchronous loads, whose
 * completions check a Ref to the config before they write to it. A decor request keeps its state
 * in a DecorRequest from LoadDecor until PlaceDecor ends it.
 */
#include "catalog/game_config.h"

#include "catalog/catalog_assets.h"
#include "catalog/content_rules.h"
#include "catalog/load_asset_ref_utility.h"
#include "catalog/scriptable_data.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"

namespace game {

GameConfig::GameConfig()
    : classroomRef(content::kClassroomAddress), beachRef(content::kBeachAddress) {}

// Copies plain pointers, so the catalogs must outlive their use here. Without a ScriptableData the
// fields keep what they held before.
void GameConfig::LoadConfigData() {
  if (!ScriptableData::ins) {
    platform::log::Error("GameConfig - no ScriptableData to take the catalogs from");
    return;
  }
  ScriptableData& data = *ScriptableData::ins;
  scriptableHat = data.scriptableHat;
  scriptableShirt = data.scriptableShirt;
  scriptableShoe = data.scriptableShoe;
  scriptableSkirt = data.scriptableSkirt;
  scriptableHair = data.scriptableHair;
  scriptableEmotion = data.scriptableEmotion;
  scriptableFullDress = data.scriptableFullDress;
  scriptableWing = data.scriptableWing;
  scriptableNeck = data.scriptableNeck;
  scriptableGlass = data.scriptableGlass;
  scriptableBag = data.scriptableBag;
  // A missing catalog is logged by name and skipped, so the others still get their Init; the
  // lookups test for a null catalog themselves.
  auto init = [](auto* catalog, const char* name) {
    if (catalog) {
      catalog->Init();
    } else {
      platform::log::Error(std::string("GameConfig - the catalog ") + name + " is not loaded");
    }
  };
  init(scriptableHat, "ScriptableHat");
  init(scriptableShirt, "ScriptableShirt");
  init(scriptableShoe, "ScriptableShoe");
  init(scriptableSkirt, "ScriptableSkirt");
  init(scriptableHair, "ScriptableHair");
  init(scriptableEmotion, "ScriptableEmotion");
  init(scriptableFullDress, "ScriptableDress");
  init(scriptableWing, "ScriptableWing");
  init(scriptableNeck, "ScriptableNeck");
  init(scriptableGlass, "ScriptableGlass");
  init(scriptableBag, "ScriptableBag");
}

void GameConfig::LoadDefaultResources() {
  platform::Ref<GameConfig> self(this);
  // Both loaders skip a field that is already set and test it again on arrival, since it may have
  // been filled while the load was under way. The address is copied into a string because the
  // completion can run after this function has returned.
  auto material = [&](std::string_view address, std::shared_ptr<platform::Material> GameConfig::*field) {
    if (this->*field) return;
    const std::string key(address);
    LoadAssetRefUtility::GetAssetAsync<platform::Material>(key, [self, field, key](platform::Material* m) {
      // The completion hands over a bare pointer, so the shared one the field needs is fetched
      // from the loader under the same key.
      if (self && m && !(self.get()->*field)) self.get()->*field = CatalogAssets().LoadedShared<platform::Material>(key);
    });
  };
  auto sprite = [&](std::string_view address, std::shared_ptr<platform::Sprite> GameConfig::*field) {
    if (this->*field) return;
    const std::string key(address);
    LoadAssetRefUtility::GetAssetAsync<platform::Sprite>(key, [self, field, key](platform::Sprite* s) {
      if (self && s && !(self.get()->*field)) self.get()->*field = CatalogAssets().LoadedShared<platform::Sprite>(key);
    });
  };
  // Paired by index with content::kKindIconAddresses, so the order here must match that list, and
  // the list must not be longer than this one.
  std::shared_ptr<platform::Sprite> GameConfig::*const kindIcons[] = {
      &GameConfig::hatIcon,  &GameConfig::skirtIcon, &GameConfig::shirtIcon, &GameConfig::shoeIcon,
      &GameConfig::emoIcon,  &GameConfig::hairIcon,  &GameConfig::dressIcon, &GameConfig::glassIcon,
      &GameConfig::bagIcon,  &GameConfig::wingIcon,  &GameConfig::neckIcon};
  for (size_t i = 0; i < content::kKindIconAddresses.size(); ++i) sprite(content::kKindIconAddresses[i], kindIcons[i]);
  sprite(content::kPerfectBackgroundAddress, &GameConfig::perBg);
  sprite(content::kGoodBackgroundAddress, &GameConfig::nbBg);
  material(content::kBaseTopAddress, &GameConfig::baseTop);
  material(content::kBaseBotAddress, &GameConfig::baseBot);
  material(content::kBaseHeadAddress, &GameConfig::baseHead);
  if (!hair2Sample) {
    LoadAssetRefUtility::GetAssetAsync<platform::SceneObject>(
        std::string(content::kHair2SampleAddress), [self](platform::SceneObject* sample) {
          GameConfig* config = self.get();
          // Keeps the Item of the loaded template itself, not of a copy; EnumToItem(HairType)
          // instantiates its owner for each wearer.
          if (config && sample && !config->hair2Sample) config->hair2Sample = sample->GetComponent<Item>();
        });
  }
}

// Scans the records of one catalog after another. A kind whose catalog is not loaded is passed
// over, so its items are not found.
std::optional<ItemType> GameConfig::KindOfItem(int32_t itemId) const {
  std::optional<ItemType> kind;
  ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    const CatalogOf<T>* catalog = CatalogField<T>();
    // The visit cannot be broken off, so once a kind is found the remaining ones return here; the
    // first kind with the number wins.
    if (kind || !catalog) return;
    for (const auto& record : KindTraits<T>::List(*catalog))
      if (record.itemId == itemId) kind = KindTraits<T>::kind;
  });
  return kind;
}

// With no default case, compiler warnings can point out a kind added later; the final return
// serves values outside the enumeration.
std::shared_ptr<platform::Sprite> GameConfig::KindIcon(ItemType kind) const {
  switch (kind) {
    case ItemType::Hat: return hatIcon;
    case ItemType::Skirt: return skirtIcon;
    case ItemType::Shirt: return shirtIcon;
    case ItemType::Shoe: return shoeIcon;
    case ItemType::Emotion: return emoIcon;
    case ItemType::Hair: return hairIcon;
    case ItemType::FullDress: return dressIcon;
    case ItemType::Glass: return glassIcon;
    case ItemType::Bag: return bagIcon;
    case ItemType::Wing: return wingIcon;
    case ItemType::Neck: return neckIcon;
  }
  return nullptr;
}

// A missing catalog and a missing record both give null, but the log message tells them apart.
template <class T>
const RecordOf<T>* GameConfig::GetData(T type) const {
  const CatalogOf<T>* catalog = CatalogField<T>();
  const RecordOf<T>* record = catalog ? FindRecord(KindTraits<T>::List(*catalog), type) : nullptr;
  if (!record) {
    platform::log::Error("GameConfig - no " + std::string(KindTraits<T>::catalogClass) + " record for " +
                         std::string(EnumName(type)) + (catalog ? "" : " (the catalog is not loaded)"));
  }
  return record;
}

// The record is looked up before the test for None, so a catalog that lacks its None record is
// logged as well.
template <class T>
const Item* GameConfig::CachedItem(T type) const {
  const RecordOf<T>* record = GetData(type);
  if (!record) return nullptr;  // logged; the slot stays empty instead of a crash
  const Item* item = record->GetItem();
  return type == T::None ? nullptr : item;
}

template <class T>
platform::SceneObject* GameConfig::CopyItem(T type) const {
  const Item* item = CachedItem(type);
  if (!item || !item->owner()) return nullptr;
  return platform::engine().Instantiate(*item->owner());
}

// Hair2 bypasses the catalog altogether, so its record is neither needed nor checked here.
platform::SceneObject* GameConfig::EnumToItem(HairType type) const {
  if (type != HairType::Hair2) return CopyItem(type);
  const Item* sample = hair2Sample.get();
  if (!sample || !sample->owner()) {
    platform::log::Error("GameConfig - hair2Sample is not set, so Hair2 cannot be worn");
    return nullptr;
  }
  return platform::engine().Instantiate(*sample->owner());
}

// The result is the template's own material, so changing it changes everything else that shares
// it.
template <class T>
std::shared_ptr<platform::Material> GameConfig::ItemMaterial(T type) const {
  const Item* item = CachedItem(type);
  return item ? item->mate : nullptr;
}

void GameConfig::LoadClassroomMap(StageDecorTarget target) {
  LoadDecor(classroomRef, classroom_, std::move(target), &GameConfig::OnLoadDoneClassroom);
}

void GameConfig::LoadBeachMap(StageDecorTarget target) {
  LoadDecor(beachRef, beach_, std::move(target), &GameConfig::OnLoadDoneBeach);
}

// The flag and the target are stored before the load starts, so the completion finds them even if
// it runs at once. A dropped request loses its target too: its store is not called.
void GameConfig::LoadDecor(const std::string& address, DecorRequest& request, StageDecorTarget target,
                           void (GameConfig::*done)(platform::SceneObject*)) {
  if (request.loading) {
    platform::log::Info("GameConfig - the stage decor '" + address + "' is already on its way");
    return;
  }
  request.loading = true;
  request.target = std::move(target);
  platform::Ref<GameConfig> self(this);
  LoadAssetRefUtility::GetAssetAsync<platform::SceneObject>(address, [self, done](platform::SceneObject* handle) {
    if (self) (self.get()->*done)(handle);
  });
}

void GameConfig::OnLoadDoneClassroom(platform::SceneObject* handle) {
  PlaceDecor(handle, classroom_, "classroom", glm::vec3(0.0f, -0.29f, -6.47f));
}

void GameConfig::OnLoadDoneBeach(platform::SceneObject* handle) {
  PlaceDecor(handle, beach_, "beach", glm::vec3(0.0f, -0.41f, -6.33f));
}

// Frees the request before anything else, so a failed load or a vanished stage does not block the
// next try. The target is moved to a local first, which lets store start a new request without
// disturbing this one.
void GameConfig::PlaceDecor(platform::SceneObject* handle, DecorRequest& request, const char* what,
                            const glm::vec3& position) {
  request.loading = false;
  StageDecorTarget target = std::move(request.target);
  request.target = {};
  if (!handle) {
    platform::log::Warning(std::string("GameConfig - the ") + what + " stage decor did not load; it can be asked for again");
    return;
  }
  // empty() marks a parent that was never given, which is allowed; only one that was given and has
  // since gone stops the copy.
  if (!target.parent.empty() && !target.parent) {
    platform::log::Warning(std::string("GameConfig - the stage that wanted the ") + what + " decor is gone");
    return;
  }
  platform::SceneObject* copy = platform::engine().Instantiate(*handle, target.parent.get());
  copy->transform.localScale = glm::vec3(20.0f);
  // The quaternion takes w first, so this is no rotation.
  copy->transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  copy->transform.localPosition = position;
  // Hidden before it is handed over; whoever receives the copy decides when it shows.
  copy->SetActive(false);
  if (target.store) target.store(copy);
}

// The completion captures the type and the callback but not this, so it does not depend on the
// config still being alive. A failed load or an unlisted type still calls done, with a null icon.
template <class T>
void GameConfig::LoadItemIcon(T type, std::function<void(std::shared_ptr<platform::Sprite>)> done) const {
  LoadAssetRefUtility::GetAssetAsync<typename KindTraits<T>::IconCatalog>(
      std::string(KindTraits<T>::iconAddress), [type, done = std::move(done)](typename KindTraits<T>::IconCatalog* icons) {
        std::shared_ptr<platform::Sprite> icon;
        if (icons)
          for (const auto& record : KindTraits<T>::Icons(*icons))
            if (record.type == type) {
              icon = record.icon;
              break;
            }
        if (done) done(std::move(icon));
      });
}

// The template bodies are in this file, so other files can link only against the kinds
// instantiated here. A new kind has to be in FS_ITEM_KIND_TYPES; a new template method called from
// outside needs its own line.
#define FS_INSTANTIATE(T)                                                    \
  template void GameConfig::LoadItemIcon<T>(T, std::function<void(std::shared_ptr<platform::Sprite>)>) const; \
  template const RecordOf<T>* GameConfig::GetData<T>(T) const;               \
  template platform::SceneObject* GameConfig::CopyItem<T>(T) const;           \
  template std::shared_ptr<platform::Material> GameConfig::ItemMaterial<T>(T) const;
FS_ITEM_KIND_TYPES(FS_INSTANTIATE)
#undef FS_INSTANTIATE

}  // namespace game
