/*
 * Condenses the game version, the game data and the settings into three strings, so that a
 * recording can be matched against the run that plays it back. IdentifyRun gathers the three, and
 * IdentityMismatch compares two such sets. The content fingerprint is the one part whose failure
 * stops the identification; an unreadable remote configuration counts as an empty one. Paths enter
 * the content fingerprint relative to the assets folder, so where that folder lies makes no
 * difference.
 */
#include "game/run_identity.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "game/game_version.h"
#include "platform/local/local_remote_config_service.h"
#include "platform/system/fingerprint.h"
#include "platform/system/json_reader.h"
#include "platform/system/settings.h"

namespace game {

std::string ContentFingerprint(const std::filesystem::path& assetsFolder, std::string& error) {
  std::error_code ec;
  std::vector<std::string> files;
  for (auto it = std::filesystem::recursive_directory_iterator(assetsFolder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json")
      files.push_back(it->path().lexically_relative(assetsFolder).generic_string());
  }
  // Tested after the loop because a failed open or step ends the loop too; otherwise a partly
  // listed folder would pass for the whole game data.
  if (ec) {
    error = "the game data in " + assetsFolder.string() + " cannot be listed: " + ec.message();
    return {};
  }
  // An empty folder is refused, since hashing nothing would still give a valid-looking
  // fingerprint.
  if (files.empty()) {
    error = "no game data in " + assetsFolder.string();
    return {};
  }
  // Sorted by path, so the listing order of the file system does not count.
  std::sort(files.begin(), files.end());
  platform::Fingerprint print;
  for (const std::string& file : files) {
    std::string bytes;
    if (platform::ReadTextFile(assetsFolder / file, bytes, error) != platform::JsonFileRead::Read) return {};
    // The path goes in beside the bytes, so renaming a file changes the result even when its
    // content stays the same.
    print.AddField(file);
    print.AddField(bytes);
  }
  return print.hex();
}

std::string SettingsFingerprint(const platform::Settings& settings, const std::filesystem::path& dataFolder) {
  platform::Fingerprint print;
  print.AddField(settings.Fingerprint());
  std::string served;
  std::string error;
  const auto read = platform::ReadTextFile(dataFolder / platform::LocalRemoteConfigService::kFileName, served, error);
  // A file that cannot be read serves nothing, the same as none.
  print.AddField(read == platform::JsonFileRead::Read ? served : std::string());
  return print.hex();
}

bool IdentifyRun(const platform::Settings& settings, const std::filesystem::path& dataFolder,
                 const std::filesystem::path& assetsFolder, RunIdentity& out, std::string& error) {
  RunIdentity identity;
  identity.gameVersion = std::string(GameVersion());
  identity.content = ContentFingerprint(assetsFolder, error);
  // An empty string is the failure signal, with `error` already filled in; `out` is written only
  // once the whole identity is known.
  if (identity.content.empty()) return false;
  identity.settings = SettingsFingerprint(settings, dataFolder);
  out = std::move(identity);
  return true;
}

std::string IdentityMismatch(const RunIdentity& recorded, const RunIdentity& here) {
  // The first difference found is the one reported: a run that differs in both version and content
  // names the version alone.
  if (recorded.gameVersion != here.gameVersion)
    return "it was recorded by version " + recorded.gameVersion + " of the game, this is version " + here.gameVersion;
  if (recorded.content != here.content)
    return "it was recorded with other game data (content " + recorded.content + ", here " + here.content + ")";
  if (recorded.settings != here.settings)
    return "it was recorded with other settings (settings.json, FASHIONSHOW_* variables or the data folder's "
           "remote_config.json)";
  return {};
}

}  // namespace game
