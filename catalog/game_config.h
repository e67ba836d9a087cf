#pragma once
// The one place the game looks items up by type: the catalog record, a fresh worn copy of
// the item, or the material it puts on the body. It also carries the resources several
// parts of the game share (bare body materials, slot icons) and loads the two extra stage
// decors on request. Reached as GameManager::ins->config.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/catalog_slots.h"
#include "catalog/item.h"
#include "platform/engine/material.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"

namespace game {

struct RemoteConfigData;

// Where a loaded stage decor goes: its copy is made under `parent` and handed to `store`
// (the map keeps it, e.g. as MapManager.classRoom). The map code passes both in, since the
// map is built after GameConfig; when `parent` is set but gone by the time the decor
// arrives (the map was unloaded), no copy is made.
struct StageDecorTarget {
  platform::Ref<platform::SceneObject> parent;
  std::function<void(platform::SceneObject*)> store;
};

class GameConfig : public platform::Component, public CatalogSlots {
 public:
  // (The eleven catalogs come first, from CatalogSlots, filled by LoadConfigData.)
  RemoteConfigData* rmtConfig = nullptr;  // set in the scene
  // Bare body: torso and arms without a shirt, legs without a skirt, the neutral face.
  std::shared_ptr<platform::Material> baseTop, baseBot, baseHead;
  std::vector<std::shared_ptr<platform::Material>> listSkinMat;
  // One icon per kind and the two verdict backgrounds of the instant judge.
  std::shared_ptr<platform::Sprite> hatIcon, hairIcon, dressIcon, shirtIcon, neckIcon, skirtIcon, glassIcon, wingIcon,
      bagIcon, shoeIcon, emoIcon, perBg, nbBg;
  // Worn instead of the catalog's template for HairType::Hair2. Its template must stay alive
  // (templates from the loader do).
  platform::Ref<Item> hair2Sample;

  GameConfig();

  // Takes the catalogs over from ScriptableData and builds their theme maps; at the start of
  // the game scene, after GameLiveData::Init. May run again: it rebuilds from scratch.
  void LoadConfigData();

  // Fills the unset bare materials, kind icons, verdict backgrounds and hair2Sample from the
  // shipped assets, as they arrive (a frame later); the scene may set its own first.
  void LoadDefaultResources();

  // The first record of the type, or none (logged: every type should have one).
  const HatData* GetHatData(HatType type) const { return GetData(type); }
  const SkirtData* GetSkirtData(SkirtType type) const { return GetData(type); }
  const ShirtData* GetShirtData(ShirtType type) const { return GetData(type); }
  const ShoeData* GetShoeData(ShoeType type) const { return GetData(type); }
  const HairData* GetHairData(HairType type) const { return GetData(type); }
  const EmotionData* GetEmotionData(EmotionType type) const { return GetData(type); }
  const DressData* GetDressData(FullDressType type) const { return GetData(type); }
  const WingData* GetWingData(WingType type) const { return GetData(type); }
  const BagData* GetBagData(BagType type) const { return GetData(type); }
  const NeckData* GetNeckData(NeckType type) const { return GetData(type); }
  const GlassData* GetGlassData(GlassType type) const { return GetData(type); }
  template <class T>
  const RecordOf<T>* GetData(T type) const;

  // The kind of the item with catalog number `itemId`, or none when no record has it.
  std::optional<ItemType> KindOfItem(int32_t itemId) const;
  // The icon of a kind (hatIcon ... neckIcon); none until the default resources arrive.
  std::shared_ptr<platform::Sprite> KindIcon(ItemType kind) const;

  // A new scene object copied from the loaded template (active, no parent), or none: for
  // None, or when the record's assets are not loaded yet. It never starts a load. Hair2 is
  // copied from hair2Sample. (No overload for emotions, which are materials.)
  platform::SceneObject* EnumToItem(HatType type) const { return CopyItem(type); }
  platform::SceneObject* EnumToItem(ShirtType type) const { return CopyItem(type); }
  platform::SceneObject* EnumToItem(SkirtType type) const { return CopyItem(type); }
  platform::SceneObject* EnumToItem(ShoeType type) const { return CopyItem(type); }
  platform::SceneObject* EnumToItem(HairType type) const;
  platform::SceneObject* EnumToItem(FullDressType type) const { return CopyItem(type); }
  platform::SceneObject* EnumToItem(WingType type) const { return CopyItem(type); }
  platform::SceneObject* EnumToItem(BagType type) const { return CopyItem(type); }
  platform::SceneObject* EnumToItem(GlassType type) const { return CopyItem(type); }
  platform::SceneObject* EnumToItem(NeckType type) const { return CopyItem(type); }

  // The loaded template's own material (shared, not a copy), or none as above.
  std::shared_ptr<platform::Material> EnumToMaterial(ShirtType type) const { return ItemMaterial(type); }
  std::shared_ptr<platform::Material> EnumToMaterial(SkirtType type) const { return ItemMaterial(type); }
  std::shared_ptr<platform::Material> EnumToMaterial(EmotionType type) const { return ItemMaterial(type); }

  // Hands `done` the icon of `type` from its kind's icon catalog (the inventory's), loading
  // the catalog by address the first time it is asked for; none for a type it has no icon
  // of, or when it cannot be loaded (logged by the loader). `done` may run at once.
  template <class T>
  void LoadItemIcon(T type, std::function<void(std::shared_ptr<platform::Sprite>)> done) const;

  // Start fetching a stage decor and return. A request while the same decor is still on
  // its way is dropped (one copy per fetch); whether the decor already exists is for the
  // caller to check.
  void LoadClassroomMap(StageDecorTarget target);
  void LoadBeachMap(StageDecorTarget target);
  void OnLoadDoneClassroom(platform::SceneObject* handle);
  void OnLoadDoneBeach(platform::SceneObject* handle);

 private:
  struct DecorRequest {
    bool loading = false;
    StageDecorTarget target;
  };
  template <class T>
  platform::SceneObject* CopyItem(T type) const;
  template <class T>
  std::shared_ptr<platform::Material> ItemMaterial(T type) const;
  template <class T>
  const Item* CachedItem(T type) const;
  void LoadDecor(const std::string& address, DecorRequest& request, StageDecorTarget target,
                 void (GameConfig::*done)(platform::SceneObject*));
  void PlaceDecor(platform::SceneObject* handle, DecorRequest& request, const char* what, const glm::vec3& position);

  std::string classroomRef;
  std::string beachRef;
  DecorRequest classroom_;
  DecorRequest beach_;
};

}  // namespace game
