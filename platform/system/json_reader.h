#pragma once
// The one way in for JSON that comes from outside the program: the player's data folder
// (profile, settings), remote configuration from a file or the network, the game data
// (catalogs, imports, item looks, shapes, prefabs, the address table) and anything read
// later such as map layouts and replays.
//
// A text is refused, before the JSON library builds anything, when it is larger than
// `maxBytes`, holds a NUL byte (the library would stop reading there and drop the rest
// unseen), or nests arrays and objects deeper than `maxDepth`. A refused or malformed text
// gives an error naming the source and the byte (counted from 1, with line and column); it
// never quotes the text, which may hold a secret or raw bytes.
//
// The depth limit is what keeps every later walk safe: code that recurses over a value read
// here (the settings flattening, dump(), copies and comparisons of nested values) goes at
// most kJsonMaxDepth levels deep, a few hundred kilobytes of stack at worst. Never parse
// outside JSON any other way.
//
// Include from .cpp files; the values themselves need <nlohmann/json.hpp>.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// Far above any real file of ours (a dozen levels), far below what the stack takes.
inline constexpr int kJsonMaxDepth = 128;
inline constexpr size_t kJsonMaxBytes = 16 * 1024 * 1024;

struct JsonLimits {
  size_t maxBytes = kJsonMaxBytes;
  int maxDepth = kJsonMaxDepth;
};

// Parses `text`; on a fault `out` is left as it was and `error` reads
// "<source> is not valid JSON at byte 17 (line 2, column 5)" or the like.
bool ReadJson(std::string_view text, std::string_view source, nlohmann::json& out, std::string& error,
              JsonLimits limits = {});
// The same, keeping the order of the keys.
bool ReadJson(std::string_view text, std::string_view source, nlohmann::ordered_json& out, std::string& error,
              JsonLimits limits = {});

enum class JsonFileRead { Read, Missing, Refused };

// Reads and parses a file named by its path in errors. A file larger than the limit is
// refused without being read; a folder or an unreadable file is Refused, an absent one Missing.
JsonFileRead ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error,
                          JsonLimits limits = {});
JsonFileRead ReadJsonFile(const std::filesystem::path& file, nlohmann::ordered_json& out, std::string& error,
                          JsonLimits limits = {});

// The bytes of a file, at most `maxBytes` of them (for texts handed to a reader that
// takes text, such as the catalog readers). Same outcomes as ReadJsonFile.
JsonFileRead ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error,
                          size_t maxBytes = kJsonMaxBytes);

}  // namespace platform
