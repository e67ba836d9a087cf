#pragma once
// What a recording must share with the run that plays it back: the game's version, the game
// data it reads and the settings it runs with. Any of them changes what the same input does.
#include <filesystem>
#include <string>

namespace platform {
class Settings;
}

namespace game {

struct RunIdentity {
  std::string gameVersion;
  std::string content;   // ContentFingerprint of the assets folder
  std::string settings;  // SettingsFingerprint of the run
};

// Sixteen hex digits over every JSON file under `assetsFolder` (the address table, the
// catalogs, looks and shapes, icons, decors, materials, the map and the configuration
// defaults), by path and bytes. Empty, with `error`, when a file cannot be read.
std::string ContentFingerprint(const std::filesystem::path& assetsFolder, std::string& error);

// Sixteen hex digits over the settings (settings.json and the FASHIONSHOW_* variables) and
// the local remote configuration the data folder serves (its remote_config.json).
std::string SettingsFingerprint(const platform::Settings& settings, const std::filesystem::path& dataFolder);

// This run's identity, with the content read from `assetsFolder`; false with `error` when
// the content cannot be read.
bool IdentifyRun(const platform::Settings& settings, const std::filesystem::path& dataFolder,
                 const std::filesystem::path& assetsFolder, RunIdentity& out, std::string& error);

// Empty when `here` is the run `recorded` came from; else one line saying what differs.
std::string IdentityMismatch(const RunIdentity& recorded, const RunIdentity& here);

}  // namespace game
