#pragma once
// The game's asset kinds, decoded for the asset loader:
//   "ScriptableHat" ... "ScriptableNeck"          catalog data files (catalog_json.h)
//   "ScriptableHatIcon" ... "ScriptableNeckIcon"  icon catalogs
//   "ItemTemplate"  an item's wearable template, built from the look named by the entry
//   "ItemDeco"      an item's display template, likewise (item_look.h)
#include "platform/assets/assets.h"

namespace game {

void RegisterCatalogDecoders(platform::Assets& assets);

// The current engine's loader, with the decoders above registered.
platform::Assets& CatalogAssets();

}  // namespace game
