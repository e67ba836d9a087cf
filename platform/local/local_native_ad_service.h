#pragma once
// The native-ad service on this machine. Like the local ad network it answers from a worker
// thread of its own (service_worker.h: the engine's frames headless, a steady clock in the
// window), after a latency; a load fills or not and fails now and then. The ads it fills
// are made here: an advertiser's headline, name and call to action, an icon and the
// ad-choices logo (described pictures the window draws). Once an ad's registered parts
// have been on screen for a second it counts one impression; a reported tap on a
// registered part is a click. Both go to native_ads.jsonl in the data folder (format in
// json_lines_writer.h; kinds "impression" and "click", named by the ad unit).
//
// Without network (NetworkReachability) a load fails with a network error.
//
// Settings (settings.json or FASHIONSHOW_* variables), all optional:
//   native_ads.seed            seed of the service's own generator (default 1)
//   native_ads.fill            "always" (every load fills, none fails), "never" (no load
//                              fills) or "random" (default: the rates)
//   native_ads.init_latency    seconds until initialised (1)
//   native_ads.latency         mean seconds of a load (1.5); native_ads.latency_jitter +- (1)
//   native_ads.fill_rate       share of loads that fill (0.85)
//   native_ads.failure_rate    share of loads that fail outright (0.05)
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/local/json_lines_writer.h"
#include "platform/local/scene_link.h"
#include "platform/local/service_worker.h"
#include "platform/services/native_ad_service.h"
#include "platform/system/random.h"

namespace platform {

class Engine;
class NetworkReachability;
class Settings;

struct LocalNativeAdConfig {
  ServiceWorker::Clock clock = ServiceWorker::Clock::Frames;
  uint64_t seed = 1;
  double initLatency = 1.0;
  double loadLatency = 1.5;
  double loadJitter = 1.0;
  double fillRate = 0.85;
  double failureRate = 0.05;
  double impressionSeconds = 1.0;  // on screen this long (unscaled time) counts an impression

  // Every rate in [0, 1] and every time >= 0; out-of-range settings are clamped with a warning.
  static LocalNativeAdConfig FromSettings(const Settings& settings, ServiceWorker::Clock clock);
};

class LocalNativeAdService : public NativeAdService, public std::enable_shared_from_this<LocalNativeAdService> {
 public:
  static constexpr const char* kFileName = "native_ads.jsonl";
  // Error codes, as the service reports them.
  static constexpr int kInternalError = 0;
  static constexpr int kInvalidRequest = 1;
  static constexpr int kNetworkError = 2;
  static constexpr int kNoFill = 3;

  // Made with make_shared: its loaders hold it weakly.
  LocalNativeAdService(LocalNativeAdConfig config, const std::filesystem::path& dataFolder,
                       std::shared_ptr<const WallClock> wallClock = nullptr);
  // The service the front end gives the game: configured from the settings, attached to the
  // engine (its frames clock and the impressions) and provided on it.
  static std::shared_ptr<LocalNativeAdService> Install(Engine& engine, const Settings& settings,
                                                       ServiceWorker::Clock clock, const std::filesystem::path& dataFolder,
                                                       std::shared_ptr<const WallClock> wallClock);
  ~LocalNativeAdService() override;
  LocalNativeAdService(const LocalNativeAdService&) = delete;
  LocalNativeAdService& operator=(const LocalNativeAdService&) = delete;

  // Hooks into the engine's frames (the frames clock, impressions) and puts a link in the
  // scene that shuts the service down with the scene. Detaches itself when destroyed.
  void Attach(Engine& engine);
  void Detach();
  // Stops the worker: nothing is answered any more. Idempotent; not from a handler.
  void Shutdown();
  // Frames clock: answers everything due by `seconds` and returns once it has.
  void AdvanceTo(double seconds);

  // ---- NativeAdService ----
  void Initialize(std::function<void()> completed) override;
  std::shared_ptr<NativeAdLoader> CreateLoader(const std::string& adUnitId) override;

  // What the service counted (tests, diagnostics); any thread.
  int loadsAsked() const;
  int impressions() const;
  int clicks() const;
  const LocalNativeAdConfig& config() const { return config_; }

 private:
  class Loader;
  class Ad;
  struct Record;  // the counts and the file, shared with the ads

  // Any thread: the answer to one request of `loader`, on the worker after the latency.
  void Load(const std::shared_ptr<Loader>& loader);
  std::shared_ptr<Ad> MakeAd(const std::string& adUnitId);  // with mutex_ held
  double Draw();                                            // with mutex_ held
  void OnFrame();                                           // main thread

  LocalNativeAdConfig config_;
  std::shared_ptr<Record> record_;
  mutable std::mutex mutex_;
  Random random_;
  bool initialized_ = false;
  double initializedAt_ = 0;
  bool initializeAsked_ = false;
  std::vector<std::weak_ptr<Ad>> shown_;  // main thread: ads with registered parts

  Engine* engine_ = nullptr;
  const NetworkReachability* reachability_ = nullptr;
  int phaseHandler_ = 0;
  Ref<SceneLink> link_;
  ServiceWorker worker_;  // last: it goes first, before what its events touch
};

}  // namespace platform
