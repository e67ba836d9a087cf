/*
 * Requests eleven clothing catalogs by address and files each into its own slot as it arrives.
 * StartLoading issues one Fetch per kind; the load callback casts the asset to that kind's catalog
 * class and passes it to the matching OnLoadDone method, which forwards it to Store. Store fills
 * the slot or reports the failure. Arrival order does not matter, since each handler touches only
 * its own slot.
 */
#include "catalog/scriptable_data.h"

#include "catalog/catalog_assets.h"
#include "core/content_verdict.h"
#include "core/time_support.h"
#include "platform/system/log.h"

namespace game {

// The addresses are copied from the kind traits here, so StartLoading needs no other set-up.
ScriptableData::ScriptableData()
    : hatRef(KindTraits<HatType>::catalogAddress),
      shirtRef(KindTraits<ShirtType>::catalogAddress),
      shoeRef(KindTraits<ShoeType>::catalogAddress),
      skirtRef(KindTraits<SkirtType>::catalogAddress),
      hairRef(KindTraits<HairType>::catalogAddress),
      emoRef(KindTraits<EmotionType>::catalogAddress),
      dressRef(KindTraits<FullDressType>::catalogAddress),
      wingRef(KindTraits<WingType>::catalogAddress),
      neckRef(KindTraits<NeckType>::catalogAddress),
      glassRef(KindTraits<GlassType>::catalogAddress),
      bagRef(KindTraits<BagType>::catalogAddress) {
  // Made in the first scene, used in the game scene.
  isDontDestroy = true;
}

namespace {
std::string Millisecond() { return std::to_string(TimeSupport::CurrentMillisecond()); }
}  // namespace

template <class T>
void ScriptableData::Fetch(const std::string& address, void (ScriptableData::*done)(CatalogOf<T>*), const char* logText) {
  // The callback holds a Ref instead of a bare this, so an asset that arrives after this object is
  // destroyed is ignored.
  platform::Ref<ScriptableData> self(this);
  CatalogAssets().Load(address, [self, done](platform::Object* asset) {
    // The cast gives null for a missing asset and for one of another class, so Store handles both
    // as a failed load.
    if (self) (self.get()->*done)(dynamic_cast<CatalogOf<T>*>(asset));
  });
  // Stamps the moment after the request is handed over; Store stamps the arrival.
  platform::log::Info(logText + Millisecond());
}

template <class T>
void ScriptableData::Store(CatalogOf<T>* handle, const char* logText) {
  // A failed load leaves the slot as it was, so AllLoaded() is not satisfied by it.
  if (!handle) {
    // The loader has said why; the first loading screen keeps waiting for this catalog.
    const std::string why = "the catalog " + std::string(KindTraits<T>::catalogClass) + " did not load";
    platform::log::Error("ScriptableData - " + why + "; the game cannot start without it");
    // Without an engine there is no verdict to refuse, and the log line alone reports the failure.
    if (platform::Engine* e = engine()) ContentVerdict::Of(*e).Refuse(why);
    return;
  }
  // T selects the slot at compile time.
  CatalogField<T>() = handle;
  platform::log::Info(logText + Millisecond());
}

void ScriptableData::StartLoading() {
  platform::log::Info("Start Lod: " + Millisecond());
  // The kind fixes the handler's parameter type, so a handler of another kind does not compile.
  // The address is a plain string without that check: a mismatched one shows up only when the cast
  // in Fetch gives null.
  Fetch<HatType>(hatRef, &ScriptableData::OnLoadDoneHat, "Start Lod1: ");
  Fetch<ShirtType>(shirtRef, &ScriptableData::OnLoadDoneShirt, "Start Lod2: ");
  Fetch<ShoeType>(shoeRef, &ScriptableData::OnLoadDoneShoe, "Start Lod3: ");
  Fetch<SkirtType>(skirtRef, &ScriptableData::OnLoadDoneSkirt, "Start Lod4: ");
  Fetch<HairType>(hairRef, &ScriptableData::OnLoadDoneHair, "Start Lod5: ");
  Fetch<EmotionType>(emoRef, &ScriptableData::OnLoadDoneEmotion, "Start Lod6: ");
  Fetch<FullDressType>(dressRef, &ScriptableData::OnLoadDoneDress, "Start Lod7: ");
  Fetch<WingType>(wingRef, &ScriptableData::OnLoadDoneWing, "Start Lod8: ");
  Fetch<NeckType>(neckRef, &ScriptableData::OnLoadDoneNeck, "Start Lod9: ");
  Fetch<GlassType>(glassRef, &ScriptableData::OnLoadDoneGlass, "Start Lod10: ");
  Fetch<BagType>(bagRef, &ScriptableData::OnLoadDoneBag, "Start Lod11: ");
}

void ScriptableData::OnLoadDoneHat(ScriptableHat* handle) { Store<HatType>(handle, "load hat done: "); }
void ScriptableData::OnLoadDoneShirt(ScriptableShirt* handle) { Store<ShirtType>(handle, "load shirt done: "); }
void ScriptableData::OnLoadDoneShoe(ScriptableShoe* handle) { Store<ShoeType>(handle, "load shoe done: "); }
void ScriptableData::OnLoadDoneSkirt(ScriptableSkirt* handle) { Store<SkirtType>(handle, "load skirt done: "); }
void ScriptableData::OnLoadDoneHair(ScriptableHair* handle) { Store<HairType>(handle, "load hair done: "); }
void ScriptableData::OnLoadDoneEmotion(ScriptableEmotion* handle) { Store<EmotionType>(handle, "load emotion done: "); }
void ScriptableData::OnLoadDoneDress(ScriptableDress* handle) { Store<FullDressType>(handle, "load dress done: "); }
void ScriptableData::OnLoadDoneWing(ScriptableWing* handle) { Store<WingType>(handle, "load wing done: "); }
void ScriptableData::OnLoadDoneNeck(ScriptableNeck* handle) { Store<NeckType>(handle, "load neck done: "); }
void ScriptableData::OnLoadDoneGlass(ScriptableGlass* handle) { Store<GlassType>(handle, "load glass done: "); }
void ScriptableData::OnLoadDoneBag(ScriptableBag* handle) { Store<BagType>(handle, "load bag done: "); }

}  // namespace game
