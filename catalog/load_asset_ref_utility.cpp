#include "catalog/load_asset_ref_utility.h"

#include "catalog/catalog_assets.h"

namespace game {

void LoadAssetRefUtility::GetObjectAsync(const platform::AssetRef& aRef,
                                         std::function<void(platform::Object*)> completedAction) {
  platform::Assets& assets = CatalogAssets();
  // Loaded: at once. In flight: the loader attaches the callback to that load. Else a new one.
  if (platform::Object* loaded = assets.Loaded(aRef.address)) {
    if (completedAction) completedAction(loaded);
    return;
  }
  assets.Load(aRef.address, std::move(completedAction));
}

}  // namespace game
