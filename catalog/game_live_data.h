#pragma once
// The loaded-object cache: per kind and item, the loaded display template and the Item of
// the loaded wearable template. It owns nothing; the templates belong to the asset loader
// and stay loaded. Entries are made by the records' load completions and never removed.
#include <map>

#include "catalog/item.h"
#include "catalog/item_types.h"
#include "core/singleton.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"

namespace game {

struct DecoAndItem {
  platform::Ref<platform::SceneObject> deco;  // none until its load completes
  platform::Ref<Item> item;
  DecoAndItem() = default;
  DecoAndItem(platform::SceneObject* aDeco, Item* aItem) : deco(aDeco), item(aItem) {}
};

class GameLiveData : public SceneSingleton<GameLiveData> {
 public:
  std::map<HairType, DecoAndItem> hairLiveData;
  std::map<HatType, DecoAndItem> hatLiveData;
  std::map<EmotionType, DecoAndItem> emotionLiveData;
  std::map<ShirtType, DecoAndItem> shirtLiveData;
  std::map<ShoeType, DecoAndItem> shoeLiveData;
  std::map<SkirtType, DecoAndItem> skirtLiveData;
  std::map<BagType, DecoAndItem> bagLiveData;
  std::map<FullDressType, DecoAndItem> dressLiveData;
  std::map<GlassType, DecoAndItem> glassLiveData;
  std::map<NeckType, DecoAndItem> neckLiveData;
  std::map<WingType, DecoAndItem> wingLiveData;

  // Empties the eleven maps; once at the start of the game scene, before any load.
  void Init();

  // The map of the kind whose type enumeration is T.
  template <class T>
  std::map<T, DecoAndItem>& LiveData();
};

template <> inline std::map<HairType, DecoAndItem>& GameLiveData::LiveData<HairType>() { return hairLiveData; }
template <> inline std::map<HatType, DecoAndItem>& GameLiveData::LiveData<HatType>() { return hatLiveData; }
template <> inline std::map<EmotionType, DecoAndItem>& GameLiveData::LiveData<EmotionType>() { return emotionLiveData; }
template <> inline std::map<ShirtType, DecoAndItem>& GameLiveData::LiveData<ShirtType>() { return shirtLiveData; }
template <> inline std::map<ShoeType, DecoAndItem>& GameLiveData::LiveData<ShoeType>() { return shoeLiveData; }
template <> inline std::map<SkirtType, DecoAndItem>& GameLiveData::LiveData<SkirtType>() { return skirtLiveData; }
template <> inline std::map<BagType, DecoAndItem>& GameLiveData::LiveData<BagType>() { return bagLiveData; }
template <> inline std::map<FullDressType, DecoAndItem>& GameLiveData::LiveData<FullDressType>() { return dressLiveData; }
template <> inline std::map<GlassType, DecoAndItem>& GameLiveData::LiveData<GlassType>() { return glassLiveData; }
template <> inline std::map<NeckType, DecoAndItem>& GameLiveData::LiveData<NeckType>() { return neckLiveData; }
template <> inline std::map<WingType, DecoAndItem>& GameLiveData::LiveData<WingType>() { return wingLiveData; }

}  // namespace game
