#pragma once
// The commands of fashionshow-content, the tool of the people who make the game's content.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace content_tool {

// Applies a catalog text (the import rules of DataConvert) to the catalog file of `kind`
// under `assetsFolder`. Warnings go to `err`; the file is rewritten only when the whole
// text was accepted. Returns the exit code.
int Import(const std::string& kind, const std::filesystem::path& textFile, const std::filesystem::path& assetsFolder,
           std::ostream& out, std::ostream& err);

// Checks every data file the game ships; one line per problem on `err`. Returns the exit code.
int Validate(const std::filesystem::path& assetsFolder, std::ostream& out, std::ostream& err);

// Writes the authored first version of the catalogs, looks, icons, decors and materials into
// `assetsFolder` (overwriting them) and merges their addresses into its address table.
int Generate(const std::filesystem::path& assetsFolder, std::ostream& out, std::ostream& err);

}  // namespace content_tool
