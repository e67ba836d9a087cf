/*
 * Checks dotted-key settings gathered from settings.json and the environment by Load and changed
 * by Set, with the later source winning. Most tests write a file into a scratch folder, put
 * variables in place for their scope, call Load and read the result through the typed getters.
 * Both the file and the variables must be in place before Load, which reads them once. The log is
 * captured as well, since a refused file or an unreadable value shows up as a warning, and secrets
 * must not appear there.
 */
#include "platform/system/settings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"

namespace {

using platform::log::Level;
using testsupport::LogCapture;
using testsupport::ScopedEnv;
using testsupport::ScratchFolder;

// The stream is a temporary, so the file is flushed and closed before the caller goes on to Load.
// Binary mode keeps the byte positions that some tests check.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(Settings, FileFlatAndNestedKeys) {
  ScratchFolder folder;
  // A dotted name and nested objects lead to the same kind of key, and the flat "ads.fill_rate"
  // can stand beside an "ads" object. A null counts as unset, an object has no value under its own
  // name, and an array is kept as compact JSON text.
  WriteFile(folder.path() / "settings.json",
            R"({"ads.fill_rate": 0.25, "ads": {"latency_ms": 300, "rewarded": {"fail": true}},
                "remote_config": {"url": "http://127.0.0.1:9/cfg"}, "unset": null, "list": [1, 2]})");
  auto settings = platform::Settings::Load(folder.path());
  EXPECT_DOUBLE_EQ(settings->GetDouble("ads.fill_rate", 1), 0.25);
  EXPECT_EQ(settings->GetInt("ads.latency_ms", 0), 300);
  EXPECT_TRUE(settings->GetBool("ads.rewarded.fail", false));
  EXPECT_EQ(settings->GetString("remote_config.url"), "http://127.0.0.1:9/cfg");
  EXPECT_EQ(settings->GetString("list"), "[1,2]");
  EXPECT_FALSE(settings->Has("unset"));
  EXPECT_FALSE(settings->Has("ads"));
  EXPECT_EQ(settings->GetString("missing", "dflt"), "dflt");
}

TEST(Settings, EnvironmentOverridesFileAndSetOverridesBoth) {
  ScratchFolder folder;
  WriteFile(folder.path() / "settings.json", R"({"ads": {"fill_rate": 0.25, "latency_ms": 10}})");
  // The dot becomes an underscore, the letters go to upper case and a fixed prefix is put in
  // front.
  EXPECT_EQ(platform::Settings::EnvironmentName("ads.fill_rate"), "FASHIONSHOW_ADS_FILL_RATE");
  ScopedEnv fill("FASHIONSHOW_ADS_FILL_RATE", "0.75");
  // This key is not in the file, so the variable alone has to supply it.
  ScopedEnv only("FASHIONSHOW_NOTIFICATIONS_ENABLED", "off");
  auto settings = platform::Settings::Load(folder.path());
  EXPECT_DOUBLE_EQ(settings->GetDouble("ads.fill_rate", 1), 0.75);
  // Overriding one key leaves its neighbour in the same object as the file had it.
  EXPECT_EQ(settings->GetInt("ads.latency_ms", 0), 10);
  EXPECT_FALSE(settings->GetBool("notifications.enabled", true));
  settings->Set("ads.fill_rate", "0.5");
  EXPECT_DOUBLE_EQ(settings->GetDouble("ads.fill_rate", 1), 0.5);

  // The environment is read by Load only: an empty Settings is the same everywhere.
  platform::Settings empty;
  // The variable is still set at this point, so finding the key here would mean that the
  // constructor or the read had looked at the environment.
  EXPECT_FALSE(empty.Has("ads.fill_rate"));
}

TEST(Settings, TheFingerprintFollowsTheValuesReadNotWhereTheyCameFrom) {
  ScratchFolder folder;
  const std::string none = platform::Settings().Fingerprint();
  EXPECT_EQ(none.size(), 16u);
  // Holds only while the environment running the tests sets no settings of its own.
  EXPECT_EQ(none, platform::Settings::Load(folder.path())->Fingerprint()) << "nothing set anywhere";

  platform::Settings set;
  set.Set("ads.fill", "never");
  EXPECT_NE(set.Fingerprint(), none);
  WriteFile(folder.path() / "settings.json", R"({"ads": {"fill": "never"}})");
  EXPECT_EQ(platform::Settings::Load(folder.path())->Fingerprint(), set.Fingerprint()) << "the same value from the file";
  {
    ScopedEnv env("FASHIONSHOW_ADS_FILL", "always");
    auto overridden = platform::Settings::Load(folder.path());
    EXPECT_NE(overridden->Fingerprint(), set.Fingerprint()) << "the environment's value is the one read";
    // Setting the file's value again brings the old fingerprint back, so the overridden layers
    // leave no trace in it.
    overridden->Set("ads.fill", "never");
    EXPECT_EQ(overridden->Fingerprint(), set.Fingerprint());
  }

  // A secret counts by being there, never by its value.
  platform::Settings one;
  platform::Settings other;
  one.Set("ads.sdk_key", "first-secret");
  other.Set("ads.sdk_key", "second-secret");
  EXPECT_EQ(one.Fingerprint(), other.Fingerprint());
  // Leaving secrets out altogether would pass the check above; this one demands that their
  // presence counts.
  EXPECT_NE(one.Fingerprint(), none);
}

TEST(Settings, MalformedFileIsIgnoredWithAWarningNamingIt) {
  // In turn: an object cut off in the middle, valid JSON that is not an object, and bytes that are
  // not valid UTF-8.
  for (const std::string text : {R"({"ads": {"fill_rate": 0.2)", R"([1, 2, 3])", "\xff\xfe"}) {
    ScratchFolder folder;
    WriteFile(folder.path() / "settings.json", text);
    ScopedEnv env("FASHIONSHOW_ADS_LATENCY_MS", "5");
    LogCapture logs;
    auto settings = platform::Settings::Load(folder.path());
    EXPECT_EQ(logs.Count(Level::Warning, (folder.path() / "settings.json").string()), 1) << text;
    // The cut-off text already held a number for this key; a file that fails is not used in part.
    EXPECT_FALSE(settings->Has("ads.fill_rate"));
    EXPECT_EQ(settings->GetInt("ads.latency_ms", 0), 5);  // the environment still counts
  }
}

TEST(Settings, MissingFileIsQuiet) {
  ScratchFolder folder;
  LogCapture logs;
  auto settings = platform::Settings::Load(folder.path());
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(logs.lines().empty());
}

TEST(Settings, TypedReads) {
  platform::Settings s;
  struct IntCase {
    const char* text;
    int64_t expected;
  };
  // The fallback is -1, so a bad text shows as -1: "4.5" is not cut to 4, nor "12x" to 12. Spaces
  // around a number and a plus sign are accepted, and 9000000000 needs more than 32 bits.
  for (const IntCase& c : {IntCase{"42", 42}, {" -7 ", -7}, {"+3", 3}, {"9000000000", 9000000000},
                           {"abc", -1}, {"4.5", -1}, {"", -1}, {"12x", -1}}) {
    s.Set("n", c.text);
    EXPECT_EQ(s.GetInt("n", -1), c.expected) << '"' << c.text << '"';
  }
  struct DoubleCase {
    const char* text;
    double expected;
  };
  // The fallback 9 is none of the good values. "1.5s" must give 9 and not 1.5: the whole text has
  // to be a number.
  for (const DoubleCase& c : {DoubleCase{"0.5", 0.5}, {"2", 2}, {"-1e3", -1000}, {"half", 9}, {"1.5s", 9}}) {
    s.Set("d", c.text);
    EXPECT_DOUBLE_EQ(s.GetDouble("d", 9), c.expected) << '"' << c.text << '"';
  }
  struct BoolCase {
    const char* text;
    bool fallback;
    bool expected;
  };
  // Each recognised word is paired with the opposite fallback, so a word that was not understood
  // would fail. "maybe" is tried with both fallbacks and must return whichever was given.
  for (const BoolCase& c : {BoolCase{"true", false, true}, {"TRUE", false, true}, {"1", false, true},
                            {"yes", false, true}, {"On", false, true}, {"false", true, false},
                            {"0", true, false}, {"no", true, false}, {"off", true, false},
                            {"maybe", true, true}, {"maybe", false, false}}) {
    s.Set("b", c.text);
    EXPECT_EQ(s.GetBool("b", c.fallback), c.expected) << '"' << c.text << '"';
  }
}

TEST(Settings, ABadValueWarnsOncePerKey) {
  platform::Settings s;
  s.Set("ads.latency_ms", "fast");
  LogCapture logs;
  // Settings may be read again and again, so the fallback is returned each time but the warning is
  // not repeated.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.GetInt("ads.latency_ms", 100), 100);
  EXPECT_EQ(logs.Count(Level::Warning, "\"ads.latency_ms\""), 1);
}

// Hostile files are refused whole, before anything recurses over them, with the file and
// the byte named and nothing of the text quoted.
TEST(Settings, HostileFilesAreRefusedWithTheByteNamed) {
  struct Case {
    const char* name;
    std::string text;
    std::string said;
  };
  std::string deepObjects;
  // Each level adds five bytes. 128 levels fill 640 bytes, so the brace that goes too deep is byte
  // 641, counted from 1.
  for (int i = 0; i < 10000; ++i) deepObjects += "{\"a\":";
  deepObjects += "1" + std::string(10000, '}');
  // In the array case 28 bytes come before the first bracket and the object is level 1, so the
  // 128th bracket is level 129, at 28 + 128 = 156. The bad escape is refused at the q, byte 28.
  // The NUL text needs its length of 31, or the string would stop at byte 22. The last text is
  // nine bytes over the limit.
  const Case cases[] = {
      {"objects 10,000 deep", deepObjects, "nests deeper than 128 levels at byte 641 "},
      {"an array 100,000 deep under a key",
       "{\"ads.fill_rate\": 0.5, \"k\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       "nests deeper than 128 levels at byte 156 "},
      {"a secret before a bad escape", R"({"ads.sdk_key": "SECRETabc\q"})", "is not valid JSON at byte 28 "},
      {"bytes after a NUL", std::string("{\"ads.fill_rate\": 0.5}\0{\"x\": 1}", 31), "holds a NUL byte at byte 23 "},
      {"larger than a settings file may be", "{\"k\": \"" + std::string(platform::Settings::kMaxFileBytes, 'x') + "\"}",
       "is larger than the 1 MiB it may hold"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    WriteFile(folder.path() / "settings.json", c.text);
    LogCapture logs;
    auto settings = platform::Settings::Load(folder.path());
    const std::string file = (folder.path() / "settings.json").string();
    // The expected texts with a position end in a space, so that byte 641 cannot match a longer
    // number such as 6410.
    EXPECT_EQ(logs.Count(Level::Warning, file + " " + c.said), 1) << c.name;
    EXPECT_EQ(logs.Count(Level::Warning, "the file is ignored"), 1) << c.name;
    EXPECT_FALSE(logs.Contains("SECRET")) << c.name;
    EXPECT_FALSE(settings->Has("ads.fill_rate")) << c.name << ": nothing of a refused file is used";
  }
}

TEST(Settings, NestingUpToTheLimitIsRead) {
  ScratchFolder folder;
  std::string text;
  std::string key;
  // 126 objects, the outer array and the inner one make exactly 128 levels, the deepest that is
  // accepted. The key is 126 times "k", joined by dots.
  for (int i = 0; i < 126; ++i) {
    text += "{\"k\":";
    key += key.empty() ? "k" : ".k";
  }
  text += "[1,[2]]" + std::string(126, '}');
  WriteFile(folder.path() / "settings.json", text);
  auto settings = platform::Settings::Load(folder.path());
  EXPECT_EQ(settings->GetString(key), "[1,[2]]");
}

TEST(Settings, SecretValuesNeverReachTheLog) {
  ScratchFolder folder;
  WriteFile(folder.path() / "settings.json",
            R"({"ads": {"sdk_key": "filekey-7781aa"}, "attribution.secret_id": "not-a-number-55"})");
  ScopedEnv token("FASHIONSHOW_ATTRIBUTION_APP_TOKEN", "envtoken-4413");
  // Started before Load, so that what loading itself logs is checked too.
  LogCapture logs;
  auto settings = platform::Settings::Load(folder.path());
  settings->Set("attribution.info1", "x1y2");  // too short to be registered, still never quoted
  settings->Set("ads.sdk_key", "setkey-90817c");  // set by the program, as a test or a front end does
  // A failed number read normally warns about the value, which makes it a likely way for a secret
  // to get out. The warning has to come with a placeholder instead.
  EXPECT_EQ(settings->GetInt("attribution.secret_id", 0), 0);
  EXPECT_EQ(settings->GetInt("attribution.info1", 0), 0);
  // Other code may log a secret without knowing it. The four values come from the file, the
  // environment and Set, and each is to be replaced in the line. "x1y2" is left out, being too
  // short for that.
  platform::log::Info("echo filekey-7781aa envtoken-4413 not-a-number-55 setkey-90817c");
  for (const char* secret : {"filekey-7781aa", "envtoken-4413", "not-a-number-55", "x1y2", "setkey-90817c"})
    EXPECT_FALSE(logs.Contains(secret)) << secret;
  EXPECT_EQ(logs.Count(Level::Warning, "\"attribution.info1\" is not a whole number: (a secret, not shown)"), 1);
  EXPECT_EQ(logs.Count(Level::Info, "echo <redacted> <redacted> <redacted> <redacted>"), 1);
  EXPECT_TRUE(platform::Settings::IsSecret("attribution.info4"));
  // A name under "attribution" is not a secret for that reason alone.
  EXPECT_FALSE(platform::Settings::IsSecret("attribution.environment"));
}

}  // namespace
