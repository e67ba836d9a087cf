#pragma once
// The remote-configuration service on this machine. The "server" is remote_config.json in
// the data folder, or the URL in the settings when one is given: one JSON object, key ->
// value. Strings are served as they stand, numbers and true/false as their JSON text, and an
// object or array (say "app_settings": {...}) as its compact JSON text. null means "not
// defined". A missing file is a server that defines no key.
//
// Settings (all optional):
//   remote_config.url          http(s) URL answering GET with that JSON object; empty (the
//                              default) serves the file
//   remote_config.latency      game seconds from a request to its answer (0.5); game time, so
//                              a seeded headless run replays exactly
//   remote_config.timeout      real seconds an HTTP fetch may take (10)
//   remote_config.fail         "error" (or true): every fetch fails; "cancel": every fetch is
//                              cancelled; empty/false: none
//   remote_config.throttle_seconds  > 0: every fetch is refused as throttled, to be tried again
//                              that many seconds later (0)
//   remote_config.dependencies the dependency check's answer: available (default), missing,
//                              disabled, invalid, permissiondenied, updating, updaterequired, other
//
// The file and the answer are outside input, read through the guarded JSON reader: at most
// kMaxAnswerBytes (as much as the HTTP client takes), nested at most kJsonMaxDepth levels
// (which bounds the compact text made of an object or array). One that cannot be read fails
// the fetch with a warning naming the source and the byte, never what it holds.
//
// The answer is read and parsed off the main thread (the file on a thread of its own, an
// HTTP answer where it arrives): the main thread only takes the finished values.
//
// Without network (NetworkReachability) a fetch fails with an error and sends nothing.
// Operations are called on the main thread; the answers arrive through ServiceTask.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/remote_config_service.h"
#include "platform/system/http.h"

namespace platform {

class Engine;
class Settings;
class WallClock;

class LocalRemoteConfigService : public RemoteConfigService {
 public:
  static constexpr const char* kFileName = "remote_config.json";
  static constexpr size_t kMaxAnswerBytes = CurlHttpClient::kMaxBodyBytes;

  using Values = std::map<std::string, std::string, std::less<>>;
  // The served object as key -> text, or nothing (with a warning) when it cannot be used.
  // With `warning`, the warning is handed back there instead of logged. Any thread.
  static std::optional<Values> ReadServerValues(std::string_view text, std::string_view source,
                                                std::string* warning = nullptr);

  enum class FailMode { None, Error, Cancel };
  struct Options {
    std::string url;
    double latencySeconds = 0.5;
    double timeoutSeconds = 10;
    FailMode fail = FailMode::None;
    double throttleSeconds = 0;
    DependencyStatus dependencies = DependencyStatus::Available;
    // The file's answer lands on the frame its latency says even when reading it took
    // longer (headless and recorded runs, so a seed replays); otherwise on the first frame
    // after both. An HTTP answer always comes when it comes.
    bool exactFrames = true;
  };
  // Reads the settings above; an unknown "fail" or "dependencies" word is warned about and
  // treated as the default.
  static Options OptionsFromSettings(const Settings& settings);

  // `http`, `network` and `clock` default to what the engine was given (HttpClient,
  // NetworkReachability, WallClock), else to libcurl (made when a URL is first fetched), a
  // network that is always there and the system clock.
  LocalRemoteConfigService(Engine& engine, std::filesystem::path dataFolder, Options options,
                           std::shared_ptr<HttpClient> http = nullptr,
                           std::shared_ptr<NetworkReachability> network = nullptr,
                           std::shared_ptr<const WallClock> clock = nullptr);
  ~LocalRemoteConfigService() override;
  LocalRemoteConfigService(const LocalRemoteConfigService&) = delete;
  LocalRemoteConfigService& operator=(const LocalRemoteConfigService&) = delete;

  // Tests change the behaviour between fetches.
  void SetOptions(Options options);
  const Options& options() const;

  ServiceTask<DependencyStatus>::Ptr CheckAndFixDependencies() override;
  ServiceTask<std::monostate>::Ptr SetDefaults(Defaults defaults) override;
  ServiceTask<std::monostate>::Ptr Fetch(double maxCacheAgeSeconds) override;
  FetchInfo Info() const override;
  ServiceTask<bool>::Ptr Activate() override;
  std::vector<std::string> Keys(std::string_view prefix, size_t most = SIZE_MAX) const override;
  size_t KeyCount(std::string_view prefix) const override;
  ConfigValue GetValue(std::string_view key) const override;

  // Fetched values waiting for Activate (diagnostics and tests).
  bool hasFetchedValues() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace platform
