// settings.json as the player may write it: read whole or ignored whole with one warning,
// and every typed read of what was read gives a value or the fallback.
#include "fuzz/fuzz_support.h"
#include "platform/system/settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCheckedLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Settings settings;
  int warnings = 0;
  const int sink = platform::log::AddSink([&warnings](platform::log::Level level, std::string_view) {
    warnings += level == platform::log::Level::Warning;
  });
  const bool read = settings.ReadFileText(fuzz::Text(data, size), "settings.json");
  platform::log::RemoveSink(sink);
  fuzz::Check(read ? warnings == 0 : warnings == 1, "a refused file is not said once, or a read one is warned about");
  for (const char* key : {"ads.fill_rate", "ads.latency_ms", "ads.sdk_key", "remote_config.url", "remote_config.latency",
                          "remote_config.fail", "attribution.app_token", "attribution.secret_id", "a", "a.b", ""}) {
    (void)settings.GetString(key);
    (void)settings.GetInt(key, 1);
    (void)settings.GetDouble(key, 1);
    (void)settings.GetBool(key, true);
  }
  return 0;
}
