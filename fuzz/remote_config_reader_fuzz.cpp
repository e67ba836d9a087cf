// A remote configuration answer as the server (or remote_config.json) may send it: its
// values are read or the whole answer refused; "app_settings" merges into the record all
// or nothing, and the record survives its own JSON form unchanged.
#include <nlohmann/json.hpp>

#include "catalog/remote_config_data.h"
#include "fuzz/fuzz_support.h"
#include "platform/local/local_remote_config_service.h"
#include "platform/services/remote_config_service.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCheckedLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto values = platform::LocalRemoteConfigService::ReadServerValues(fuzz::Text(data, size), "the answer");
  if (!values) return 0;
  for (const auto& [key, text] : *values) {
    const platform::ConfigValue value(text, platform::ValueSource::Remote);
    (void)value.TryDouble();
    (void)value.TryLong();
    (void)value.TryBoolean();
  }
  auto it = values->find("app_settings");
  if (it == values->end()) return 0;

  const game::RemoteConfigData before;
  game::RemoteConfigData record;
  if (!record.MergeFromJson(it->second)) {
    fuzz::Check(record == before, "a refused app_settings changed the record");
  } else {
    game::RemoteConfigData copy;
    fuzz::Check(copy.MergeFromJson(record.ToJson()), "the record's own JSON form is refused");
    fuzz::Check(copy == record, "the record does not survive its own JSON form");
  }
  const std::string shown = game::RemoteConfigData::RedactSecrets(it->second);
  const std::string& token = record.attribution.app_token;
  if (!token.empty())
    fuzz::Check(shown.find("\"app_token\":" + nlohmann::json(token).dump()) == std::string::npos, "the app token is shown");
  // A token long enough to be told from the text around it appears nowhere.
  const bool plain = token.size() >= platform::log::kMinSecretBytes &&
                     token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") ==
                         std::string::npos &&
                     std::string_view("<redacted>").find(token) == std::string_view::npos;
  if (plain) fuzz::Check(shown.find(token) == std::string::npos, "the app token is shown under another key");
  return 0;
}
