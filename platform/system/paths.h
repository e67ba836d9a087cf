#pragma once
// Where the player's files live: the preference store, settings.json, logs and the files
// of the local service stand-ins.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The data folder: `override` when given (the --data-dir flag), else
// $XDG_DATA_HOME/fashionshow, else ~/.local/share/fashionshow. The folder is created when
// missing; a folder that cannot be created throws std::filesystem::filesystem_error after
// an error line in the log, since nothing the player earns could be kept.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& override);

// The value of "--data-dir DIR" or "--data-dir=DIR" among the program's arguments (the last
// one wins), or nothing. A flag with no value is ignored with a warning.
std::optional<std::filesystem::path> DataDirArgument(std::span<const char* const> args);

// Writes `text` beside `file` and renames it over it, so a failed write (a full or read-only
// disk) leaves the old file whole. False when it could not be written.
bool ReplaceFile(const std::filesystem::path& file, std::string_view text);

}  // namespace platform
