#pragma once
// The import and validate commands of fashionshow-content, the content authors' tool.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace platform {
class Assets;
}

namespace game::content_tool {

// The text of a content file, or a line on `err` naming why it cannot be had.
bool ReadFile(const std::filesystem::path& file, std::string& text, std::ostream& err);

// Applies a catalog text (the import rules of DataConvert) to the catalog file of `kind`
// (an ItemType name, the file's name or the catalog class, any letter case) under
// `assetsFolder`. Warnings go to `err`; the file is replaced only when the whole text was
// accepted and the catalogs it leaves pass the catalog checks validate runs (each problem
// one line on `err`). Returns the exit code: 0 done, 1 refused or failed, 2 unknown kind.
int Import(const std::string& kind, const std::filesystem::path& textFile, const std::filesystem::path& assetsFolder,
           std::ostream& out, std::ostream& err);

// Checks every data file the game ships; one line per problem on `err`, `more` (what checks
// of the layers above found, the map's and the styles') among them, then one verdict.
// Returns 0 when there is none, else 1. `moreKinds` registers the decoders of the layers
// above (ValidateContent).
int Validate(const std::filesystem::path& assetsFolder, std::ostream& out, std::ostream& err,
             const std::vector<std::string>& more = {},
             const std::function<void(platform::Assets&)>& moreKinds = {});

}  // namespace game::content_tool
