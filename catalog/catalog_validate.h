#pragma once
// Checks of the shipped content. Every problem is one line that names the catalog and the
// record (or the shelf group and theme) it is about; no line means the content is sound.
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "catalog/catalog_records.h"

namespace game {

// The eleven catalogs, any of which may be missing (nullptr).
class CatalogView {
 public:
  template <class T>
  const CatalogOf<T>* Get() const {
    return std::get<const CatalogOf<T>*>(catalogs_);
  }
  template <class T>
  void Set(const CatalogOf<T>* catalog) {
    std::get<const CatalogOf<T>*>(catalogs_) = catalog;
  }

 private:
  std::tuple<const ScriptableHat*, const ScriptableSkirt*, const ScriptableShirt*, const ScriptableShoe*,
             const ScriptableEmotion*, const ScriptableHair*, const ScriptableDress*, const ScriptableGlass*,
             const ScriptableBag*, const ScriptableWing*, const ScriptableNeck*>
      catalogs_{};
};

// Per catalog: None first, one record per type member and no unknown value, each theme
// listed once with a score of 0 or more, sensible currency, price and typeGroup, asset
// references on every record but None; and item numbers unique across all catalogs.
void CheckCatalogs(const CatalogView& catalogs, std::vector<std::string>& problems);
// Every theme fills every shelf group, with a FREE record first where the map wants one.
void CheckShelfFilling(const CatalogView& catalogs, std::vector<std::string>& problems);
// The gift items exist and are exactly the Event items; the rivals' pools exist.
void CheckGiftsAndPresets(const CatalogView& catalogs, std::vector<std::string>& problems);

// Everything above on the data files of `assetsFolder`, and that every address of its
// table resolves to an asset: the catalogs' templates carry the record's Item, every
// record has an icon. The content of the layers above (the styles) has kinds of its own:
// `moreKinds` registers their decoders, and then an address of a kind that nothing decodes
// is a problem too; without it, addresses of kinds the catalogs do not know are left to
// those layers' checks.
std::vector<std::string> ValidateContent(const std::filesystem::path& assetsFolder,
                                         const std::function<void(platform::Assets&)>& moreKinds = {});

}  // namespace game
