#pragma once
// The player's and the tester's knobs: service latencies, fill rates, local addresses.
//
// Values come from settings.json in the data folder, overridden by environment variables
// named FASHIONSHOW_ + the key upper-cased with '.' turned into '_' (e.g. "ads.fill_rate" ->
// FASHIONSHOW_ADS_FILL_RATE), overridden in turn by Set (command-line flags, tests). Keys
// are dotted, lower case: "remote_config.url", and compared exactly. settings.json may hold the dotted keys
// flat ({"ads.fill_rate": 0.5}) or nested ({"ads": {"fill_rate": 0.5}}).
//
// The environment is read once, by Load, so a default-constructed Settings (tests) sees
// nothing but what is Set. Reads are safe from any thread; call Set before the object is
// shared with other threads.
//
// settings.json is outside input: it is read through the guarded JSON reader (at most
// kMaxFileBytes, nested at most kJsonMaxDepth levels, which bounds the flattening), and a
// file that cannot be used is ignored whole with one warning naming the file and the byte.
// The values of the secret keys (IsSecret) never reach a log: they are registered with the
// log as secrets, and a warning about such a key never quotes its value.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class Settings {
 public:
  Settings() = default;                                       // empty (tests)
  // Reads settings.json (a missing file is fine; a malformed one is ignored with a
  // warning naming it) and the FASHIONSHOW_* environment variables.
  static std::shared_ptr<Settings> Load(const std::filesystem::path& dataFolder);
  static constexpr std::string_view kFileName = "settings.json";
  // A settings file of real use holds a few hundred bytes.
  static constexpr size_t kMaxFileBytes = 1024 * 1024;

  // Replaces the values of the file with those of `text` in the settings.json form; a text
  // that cannot be used leaves none, with one warning naming `source`. Returns whether it was used.
  bool ReadFileText(std::string_view text, std::string_view source);

  // The keys whose values are secrets: ads.sdk_key, attribution.app_token,
  // attribution.secret_id and attribution.info1 .. info4.
  static bool IsSecret(std::string_view key);
  static std::span<const std::string_view> SecretKeys();

  void Set(const std::string& key, std::string value);        // tests and command-line flags
  bool Has(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  // A value that is not a whole number (resp. a number, a truth value) gives the fallback,
  // with one warning per key.
  int64_t GetInt(std::string_view key, int64_t fallback) const;
  double GetDouble(std::string_view key, double fallback) const;
  // true/false, 1/0, yes/no, on/off, in any letter case.
  bool GetBool(std::string_view key, bool fallback) const;

  // The environment variable that overrides `key`.
  static std::string EnvironmentName(std::string_view key);

  // Sixteen hex digits that differ when the values read differ (whichever source each came
  // from), so two runs can tell whether they had the same settings. A secret counts by being
  // set, never by its value.
  std::string Fingerprint() const;

 private:
  const std::string* Find(std::string_view key) const;
  void WarnOnce(std::string_view key, std::string_view value, std::string_view expected) const;

  std::map<std::string, std::string, std::less<>> file_;
  std::map<std::string, std::string, std::less<>> environment_;  // by variable name
  std::map<std::string, std::string, std::less<>> set_;
  mutable std::mutex warnedLock_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
