// The remote-configuration record against hostile app_settings texts, and the secrets it
// takes in kept out of every log line afterwards.
#include <string>

#include <gtest/gtest.h>

#include "catalog/remote_config_data.h"
#include "tests/support/log_capture.h"

namespace {

using game::RemoteConfigData;
using platform::log::Level;

// Builds objects nested to the given depth around the number 1. A depth of 2 gives {"a":{"a":1}}.
std::string DeepObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"a\":";
  return text + "1" + std::string(static_cast<size_t>(depth), '}');
}

TEST(RemoteConfigDataLimits, HostileTextsLeaveTheRecordAndShowNothing) {
  struct Case {
    const char* name;
    std::string text;
    std::string said;
  };
  // Positions in the messages count bytes from 1. In the array case the outer object is level 1
  // and the first bracket, at byte 25, is level 2, so level 129 opens at byte 25 + 127 = 152. The
  // NUL case passes its length of 64, since a string built from the bare literal would end at the
  // NUL, which is byte 19 after the 18 bytes of the first object.
  const Case cases[] = {
      {"5,000 objects deep", R"({"attribution": {"app_token": "tok-SECRET1"}, "x": )" + DeepObjects(5000) + "}",
       "app_settings nests deeper than 128 levels at byte "},
      {"10,000 arrays deep", R"({"top1_reward": 7, "x": )" + std::string(10000, '[') + std::string(10000, ']') + "}",
       "app_settings nests deeper than 128 levels at byte 152 "},
      {"far larger than a record",
       R"({"attribution": {"app_token": "tok-SECRET1"}, "x": ")" + std::string(RemoteConfigData::kMaxJsonBytes, 'x') + "\"}",
       "app_settings is larger than the 64 KiB it may hold"},
      {"bytes after a NUL", std::string("{\"top1_reward\": 7}\0{\"attribution\": {\"app_token\": \"tok-SECRET1\"}}", 64),
       "app_settings holds a NUL byte at byte 19 "},
      {"a secret before a bad escape", R"({"attribution": {"app_token": "tok-SECRET1\q"}})", "app_settings is not valid JSON at byte "},
  };
  for (const Case& c : cases) {
    testsupport::LogCapture logs;
    RemoteConfigData record;
    // The 1 differs from both the default 0 and the 7 in some of the texts, so a reset record and
    // a partly merged one would each be noticed.
    record.top1_reward = 1;
    EXPECT_FALSE(record.MergeFromJson(c.text)) << c.name;
    EXPECT_EQ(record.top1_reward, 1) << c.name;
    EXPECT_EQ(record.attribution.app_token, "") << c.name;
    EXPECT_EQ(logs.Count(Level::Warning, c.said), 1) << c.name;
    EXPECT_FALSE(logs.Contains("SECRET")) << c.name;
    // Redaction gets the same refused texts, because a text that cannot be merged may still be
    // shown.
    EXPECT_EQ(RemoteConfigData::RedactSecrets(c.text).find("SECRET"), std::string::npos) << c.name;
  }
}

TEST(RemoteConfigDataLimits, MergedSecretsNeverReachALogLineAfterwards) {
  testsupport::LogCapture logs;
  RemoteConfigData record;
  ASSERT_TRUE(record.MergeFromJson(
      R"({"attribution": {"app_token": "merged-token-77aa", "secret_id": 31415926, "info1": 27182818,
          "info2": 14142135, "info3": 17320508, "info4": 22360679}})"));
  // The line is written straight to the log, not by the record. The merge must therefore have told
  // the log which values to hide, for the numbers as well as the token.
  platform::log::Info("echo merged-token-77aa 31415926 27182818 14142135 17320508 22360679");
  EXPECT_EQ(logs.Count(Level::Info, "echo <redacted> <redacted> <redacted> <redacted> <redacted> <redacted>"), 1);
}

// A copy of the token or of a secret under another key is hidden as well, and the log is
// told of them before the shown text reaches it.
TEST(RemoteConfigDataLimits, SecretsAreHiddenWhereverTheyAppear) {
  testsupport::LogCapture logs;
  // The secret 7 is short, so it is hidden only where it is a whole value: the 7 in "ids" goes,
  // while 8, 300 and "7 days" stay. The long token is also replaced inside a longer string and
  // where it is a key.
  const std::string shown = RemoteConfigData::RedactSecrets(
      R"({"attribution": {"app_token": "tok-copied-5521", "secret_id": 7, "info2": 88110033},)"
      R"( "backup": {"app_token": "tok-copied-5521", "note": "was tok-copied-5521", "ids": [88110033, 7, 8]},)"
      R"( "tok-copied-5521": 1, "top1_reward": 300, "label": "7 days"})");
  EXPECT_EQ(shown.find("tok-copied-5521"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("88110033"), std::string::npos) << shown;
  EXPECT_NE(shown.find(R"("ids":["<redacted>","<redacted>",8])"), std::string::npos) << shown;
  EXPECT_NE(shown.find(R"("top1_reward":300)"), std::string::npos) << shown;
  EXPECT_NE(shown.find(R"("label":"7 days")"), std::string::npos) << "a short secret is matched whole only: " << shown;
  // No record was merged in this test, so RedactSecrets alone has made the log hide the token.
  platform::log::Info("token tok-copied-5521");
  EXPECT_TRUE(logs.Contains("token <redacted>"));
}

}  // namespace
