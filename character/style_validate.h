#pragma once
// Checks of the shipped style list. Every problem is one line naming the style it is about;
// no line means the styles are sound.
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalog_validate.h"
#include "profile/style_data.h"

namespace platform {
class Assets;
}

namespace game {

// The list itself against the catalogs: ids unique and starting at 1; titles on the rungs
// of the title ladder with its texts; every style claimed with stars on a track value, the
// cards in the track's order; outfit packs of five catalog items and a "#RRGGBB" skin;
// names and icons on every pack and effect. `assets` loads the icons and effect templates
// (each must be a sprite, a template carrying its PlayerEffect); without one those are not
// checked.
void CheckStyles(const std::vector<StyleData>& styles, const CatalogView& catalogs, platform::Assets* assets,
                 std::vector<std::string>& problems);

// The above on the data files of `assetsFolder`.
std::vector<std::string> ValidateStyles(const std::filesystem::path& assetsFolder);

}  // namespace game
