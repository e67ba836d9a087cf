#pragma once
// Puts a run of the game together: the platform's services on the engine, and the two
// scenes (first loading, then the game) with every manager the scene data places.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/engine/engine.h"

namespace platform {
class Settings;
class WallClock;
}

namespace game {

struct RemoteConfigData;

inline constexpr int kFirstLoadingScene = 0;
inline constexpr int kGameScene = 1;

struct LaunchOptions {
  bool headless = true;
  // The same frames give the same run: asset loads complete a frame after they are asked
  // for and the ad network counts the engine's frames. Always so headless; a window run
  // that records or replays asks for it.
  bool exactFrames = false;
  std::filesystem::path dataFolder;
  std::shared_ptr<platform::Settings> settings;
  // The calendar clock the game reads; none: the system's.
  std::shared_ptr<platform::WallClock> wallClock;
};

// What the scenes point at: the shared remote-configuration record (the configuration asset).
struct SceneAssets {
  std::shared_ptr<RemoteConfigData> remoteConfig;
};

// Hands the engine the preference store, clock, network, HTTP client and the local stand-ins
// of the outside services, all keeping their files in the data folder.
void ProvideServices(platform::Engine& engine, const LaunchOptions& options);

// Loads the configuration asset and fills in the attribution settings.
std::shared_ptr<RemoteConfigData> LoadRemoteConfigAsset(const platform::Settings& settings);

// Registers both scenes; the caller then loads kFirstLoadingScene.
void RegisterScenes(platform::Engine& engine, SceneAssets assets);

// The whole set-up of a run, window or headless: the seed (none: one the system draws, which
// the front end prints so the run can be repeated), the services, the configuration asset
// and both scenes.
SceneAssets SetUpGame(platform::Engine& engine, const LaunchOptions& options, std::optional<uint64_t> seed);

}  // namespace game
