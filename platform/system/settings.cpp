/*
 * Resolves dotted keys to text from three maps: values set by code win over environment variables,
 * which win over the JSON file. Load fills the lower two, Find picks the winner, and the typed
 * getters parse its text at each call, falling back to the caller's default when it does not
 * parse. Secret values are registered with the log as they enter any map. Only the set of warned
 * keys is locked here, so Set and ReadFileText must not run while another thread reads.
 */
#include "platform/system/settings.h"
#include "platform/system/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/system/fingerprint.h"
#include "platform/system/json_reader.h"
#include "platform/system/log.h"

extern char** environ;

namespace platform {
namespace {

constexpr std::string_view kEnvPrefix = "FASHIONSHOW_";
// This list drives the log registration, the hidden text in WarnOnce and the mark in Fingerprint,
// so a key left out of it is treated as plain in all three.
constexpr std::string_view kSecretKeys[] = {"ads.sdk_key",       "attribution.app_token", "attribution.secret_id",
                                            "attribution.info1", "attribution.info2",     "attribution.info3",
                                            "attribution.info4"};

// Nested objects become dotted keys; scalars are kept as text. The reader's depth limit
// bounds the recursion here and in dump().
void Flatten(const nlohmann::json& node, const std::string& prefix,
             std::map<std::string, std::string, std::less<>>& out) {
  // {"a": {"b": 1}} stores "a.b" = "1". An empty object stores nothing, and when two paths give
  // the same dotted key the one visited later wins.
  for (auto it = node.begin(); it != node.end(); ++it) {
    std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
    const nlohmann::json& value = it.value();
    if (value.is_object()) {
      Flatten(value, key, out);
    } else if (value.is_string()) {
      // Taken as a string because dump() would keep the JSON quotes and escapes.
      out[key] = value.get<std::string>();
    } else if (value.is_null()) {
      continue;  // "no value" leaves the built-in default
    } else {
      out[key] = value.dump();  // numbers, true/false, arrays as JSON text
    }
  }
}

}  // namespace

// Always returns an object: with the file missing or refused, the environment and later Set calls
// still work.
std::shared_ptr<Settings> Settings::Load(const std::filesystem::path& dataFolder) {
  auto settings = std::make_shared<Settings>();
  const std::filesystem::path file = dataFolder / kFileName;
  std::string text;
  std::string error;
  switch (ReadTextFile(file, text, error, kMaxFileBytes)) {
    case JsonFileRead::Read: settings->ReadFileText(text, file.string()); break;
    case JsonFileRead::Refused: log::Warning("Settings - " + error + "; the file is ignored"); break;
    case JsonFileRead::Missing: break;
  }
  for (char** env = environ; env && *env; ++env) {
    std::string_view entry(*env);
    if (!entry.starts_with(kEnvPrefix)) continue;
    // Splits at the first '=', so a value may contain more of them. "NAME=" stores an empty value,
    // which still hides the file's value for that key.
    size_t eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    settings->environment_[std::string(entry.substr(0, eq))] = std::string(entry.substr(eq + 1));
  }
  // Needs the environment map already filled; its names carry the prefix, hence the conversion of
  // each key.
  for (std::string_view key : kSecretKeys) {
    if (auto it = settings->environment_.find(EnvironmentName(key)); it != settings->environment_.end())
      log::AddSecret(it->second);
  }
  return settings;
}

bool Settings::ReadFileText(std::string_view text, std::string_view source) {
  // Cleared before parsing, so a failed read leaves no file values at all, not the previous ones.
  // The other two maps are untouched.
  file_.clear();
  nlohmann::json root;
  std::string error;
  if (!ReadJson(text, source, root, error, {kMaxFileBytes, kJsonMaxDepth})) {
    log::Warning("Settings - " + error + "; the file is ignored");
    return false;
  }
  if (!root.is_object()) {
    log::Warning("Settings - " + std::string(source) + " is not a JSON object; the file is ignored");
    return false;
  }
  Flatten(root, "", file_);
  for (std::string_view key : kSecretKeys) {
    if (auto it = file_.find(key); it != file_.end()) log::AddSecret(it->second);
  }
  return true;
}

std::span<const std::string_view> Settings::SecretKeys() { return kSecretKeys; }

bool Settings::IsSecret(std::string_view key) {
  for (std::string_view secret : kSecretKeys)
    if (key == secret) return true;
  return false;
}

// "ads.sdk_key" becomes "FASHIONSHOW_ADS_SDK_KEY". The mapping cannot be reversed: "a.b" and "a_b"
// share one variable. The unsigned char cast matters because toupper is undefined for negative
// values.
std::string Settings::EnvironmentName(std::string_view key) {
  std::string name(kEnvPrefix);
  for (char c : key)
    name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void Settings::Set(const std::string& key, std::string value) {
  // Must come before the move below, which gives the text away.
  if (IsSecret(key)) log::AddSecret(value);
  set_[key] = std::move(value);
}

std::string Settings::Fingerprint() const {
  // What is read, whichever source it came from: keys by their variable's name, a later
  // source over an earlier one, as Find reads them.
  std::map<std::string, std::string> values;
  // Each later loop overwrites the one before, so this order must match the precedence in Find.
  for (const auto& [key, value] : file_) values[EnvironmentName(key)] = value;
  for (const auto& [name, value] : environment_) values[name] = value;
  for (const auto& [key, value] : set_) values[EnvironmentName(key)] = value;
  const auto secret = [](std::string_view name) {
    for (std::string_view key : kSecretKeys)
      if (name == EnvironmentName(key)) return true;
    return false;
  };
  platform::Fingerprint print;
  for (const auto& [name, value] : values) {
    print.AddField(name);
    // A fixed mark stands in for a secret: adding or removing one changes the fingerprint,
    // changing its value does not. The sorted map keeps the field order stable.
    print.AddField(secret(name) ? std::string_view("(a secret)") : std::string_view(value));
  }
  return print.hex();
}

// The pointer leads into one of the maps, so it must not be kept across a Set or ReadFileText that
// could replace the entry. Null means no source has the key; an empty string counts as found.
const std::string* Settings::Find(std::string_view key) const {
  if (auto it = set_.find(key); it != set_.end()) return &it->second;
  if (!environment_.empty()) {
    if (auto it = environment_.find(EnvironmentName(key)); it != environment_.end()) return &it->second;
  }
  if (auto it = file_.find(key); it != file_.end()) return &it->second;
  return nullptr;
}

bool Settings::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = Find(key);
  return value ? *value : std::string(fallback);
}

void Settings::WarnOnce(std::string_view key, std::string_view value, std::string_view expected) const {
  {
    std::lock_guard lock(warnedLock_);
    // emplace reports false for a key already present, so a key warns once even if its bad value
    // changes later. The lock ends with this block, before the message is built and logged.
    if (!warned_.emplace(key).second) return;
  }
  const std::string shown = IsSecret(key) ? std::string("(a secret, not shown)") : "'" + std::string(value) + "'";
  log::Warning("Settings - \"" + std::string(key) + "\" is not " + std::string(expected) + ": " + shown +
               "; using the default");
}

namespace {
// The whole text as a number (spaces around it and a leading '+' allowed), or nothing.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  text = Trim(text);
  // from_chars accepts a leading '-' but not '+', so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T result{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
  // " +12 " gives 12, while "12px" stops at the 'p' and gives nothing, as does a number too large
  // for T.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return result;
}
}  // namespace

int64_t Settings::GetInt(std::string_view key, int64_t fallback) const {
  const std::string* value = Find(key);
  if (!value) return fallback;
  // A JSON 2.0 is kept as "2.0", which stops at the point and so yields the fallback with a
  // warning.
  if (auto number = ParseNumber<int64_t>(*value)) return *number;
  WarnOnce(key, *value, "a whole number");
  return fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) const {
  const std::string* value = Find(key);
  if (!value) return fallback;
  if (auto number = ParseNumber<double>(*value)) return *number;
  WarnOnce(key, *value, "a number");
  return fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
  const std::string* value = Find(key);
  if (!value) return fallback;
  // A JSON true arrives here as the text "true", so file and environment values take the same
  // path. Case and outer spaces do not matter; other numbers such as "2" warn and give the
  // fallback.
  const std::string text = AsciiLower(Trim(*value));
  if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
  if (text == "false" || text == "0" || text == "no" || text == "off") return false;
  WarnOnce(key, *value, "true or false");
  return fallback;
}

}  // namespace platform
