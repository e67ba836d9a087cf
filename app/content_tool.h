#pragma once
// The authoring command of fashionshow-content (import and validate live in the catalog).
#include <filesystem>
#include <iosfwd>

namespace content_tool {

// Writes the authored first version of the catalogs, looks, icons, decors and materials into
// `assetsFolder` (overwriting them) and merges their addresses into its address table.
// Refuses, writing nothing, when the content it made fails the content checks.
int Generate(const std::filesystem::path& assetsFolder, std::ostream& out, std::ostream& err);

}  // namespace content_tool
