/*
 * Loads and saves a JSON object file, moving content that was refused or is not an object out of
 * the way so that the caller can start afresh.
 */
#include "platform/local/stand_in_file.h"

#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/system/json_reader.h"
#include "platform/system/log.h"
#include "platform/system/paths.h"

namespace platform {

bool ReadStandInFile(const std::filesystem::path& file, size_t maxBytes, std::string_view prefix,
                     std::string_view after, nlohmann::ordered_json& out) {
  nlohmann::ordered_json root;
  std::string error;
  switch (ReadJsonFile(file, root, error, JsonLimits{maxBytes})) {
    // An absent file is normal: no warning, and `out` stays as it was.
    case JsonFileRead::Missing: return false;
    case JsonFileRead::Read:
      if (root.is_object()) {
        out = std::move(root);
        return true;
      }
      error = file.string() + " does not hold a JSON object";
      break;
    case JsonFileRead::Refused: break;
  }
  std::filesystem::path aside = file;
  // Appended to the whole name, so data.json becomes data.json.corrupt.
  aside += ".corrupt";
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  log::Warning(std::string(prefix) + error + "; it is kept as " + aside.filename().string() + " and " +
               std::string(after));
  return false;
}

bool WriteStandInFile(const std::filesystem::path& file, const nlohmann::ordered_json& root) {
  // With the replace handler, invalid UTF-8 does not make dump throw.
  std::string text = root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  text.push_back('\n');
  return ReplaceFile(file, text);
}

}  // namespace platform
