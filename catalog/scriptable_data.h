#pragma once
// Fetches the eleven catalogs by address while the first loading screen runs and keeps
// them for the game scene; it survives the change of scene.
#include <string>

#include "catalog/catalog_slots.h"
#include "core/singleton.h"

namespace game {

// The catalog fields (CatalogSlots) are none until their fetch completes; the first loading
// screen waits for AllLoaded().
class ScriptableData : public SceneSingleton<ScriptableData>, public CatalogSlots {
 public:
  ScriptableData();

  // Starts the eleven fetches and returns; they complete in any order. Once per process.
  void StartLoading();

  void OnLoadDoneHat(ScriptableHat* handle);
  void OnLoadDoneShirt(ScriptableShirt* handle);
  void OnLoadDoneShoe(ScriptableShoe* handle);
  void OnLoadDoneSkirt(ScriptableSkirt* handle);
  void OnLoadDoneHair(ScriptableHair* handle);
  void OnLoadDoneEmotion(ScriptableEmotion* handle);
  void OnLoadDoneDress(ScriptableDress* handle);
  void OnLoadDoneWing(ScriptableWing* handle);
  void OnLoadDoneNeck(ScriptableNeck* handle);
  void OnLoadDoneGlass(ScriptableGlass* handle);
  void OnLoadDoneBag(ScriptableBag* handle);

 private:
  template <class T>
  void Fetch(const std::string& address, void (ScriptableData::*done)(CatalogOf<T>*), const char* logText);
  template <class T>
  void Store(CatalogOf<T>* handle, const char* logText);

  std::string hatRef, shirtRef, shoeRef, skirtRef, hairRef, emoRef, dressRef, wingRef, neckRef, glassRef, bagRef;
};

}  // namespace game
