#pragma once
// The generated part of the style content: an icon for every outfit pack and effect of the
// hand-authored style list (assets/styles/styles.json), drawn from the data it is made of
// (a pack's pieces' colours and its skin, an effect's look), and the addresses of the
// list, the icons and the effect templates.
#include <filesystem>
#include <iosfwd>

#include <nlohmann/json_fwd.hpp>

namespace content_tool {

// Writes styles/icons.json under `assetsFolder` and puts the style addresses into `table`
// (dropping any earlier ones). Reads the item looks already written there. False, with
// the reasons on `err`, when the style files cannot be read or name a look that is not
// there; nothing is then written.
bool GenerateStyleContent(const std::filesystem::path& assetsFolder, nlohmann::json& table, std::ostream& err);

}  // namespace content_tool
