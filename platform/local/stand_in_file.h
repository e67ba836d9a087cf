#pragma once
// A stand-in's own file in the data folder, one JSON object a person can read. It is outside
// input: read through the guarded JSON reader, and one that cannot be used is kept beside it
// as <file>.corrupt with one warning, then read as absent. It is written whole, beside it and
// renamed over it, so a failed write leaves the old file.
#include <cstddef>
#include <filesystem>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// Whether `out` holds the file's object. `prefix` starts the warning ("LocalNotifications - "),
// `after` says what happens next ("a new schedule starts").
bool ReadStandInFile(const std::filesystem::path& file, size_t maxBytes, std::string_view prefix,
                     std::string_view after, nlohmann::ordered_json& out);
// Whether it was written; indented, invalid UTF-8 replaced.
bool WriteStandInFile(const std::filesystem::path& file, const nlohmann::ordered_json& root);

}  // namespace platform
