/*
 * Runs the remote config manager against a local config service that answers from a file in a
 * scratch folder, and checks the record, the posted events and the log. A test first writes the
 * server file and sets the options, network or prefix, then calls Run, which builds the service,
 * the observer and the manager and plays enough frames for the sequence to end. The record starts
 * as the shipped asset; "app_settings" is merged into it first and the single keys are laid over
 * that. `initial` keeps the starting values, so a refused or failed answer shows as a record equal
 * to it.
 */
#include "services/remote_config_manager.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/notification_center.h"
#include "platform/local/local_remote_config_service.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

using game::RemoteConfigData;
using game::RemoteConfigManager;
using platform::LocalRemoteConfigService;
using platform::log::Level;

// The names as they arrive in Notification::name; Observer stores them as text and the tests
// compare whole sequences.
constexpr const char* kUnavailable = "RemoteConfigUnavailableHandler";
constexpr const char* kStartToFetching = "RemoteConfigStartToFetchingHandler";
constexpr const char* kUpdated = "RemoteConfigUpdatedHandler";

// FS_ASSETS_DIR wins when it is set and not empty. Otherwise the path climbs three levels from
// this source file, through tests/services and tests to the root, and takes "assets" there, which
// needs __FILE__ to resolve from the working directory.
std::filesystem::path AssetsFolder() {
  if (const char* dir = std::getenv("FS_ASSETS_DIR"); dir && *dir) return dir;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

// Notes every event it receives and what the record held at the update.
class Observer : public platform::Component, public game::IRemoteConfigListener {
 public:
  // Points at the fixture's record, the same one the manager writes to; while it is null, events
  // are noted but no copy is taken.
  const RemoteConfigData* record = nullptr;
  std::vector<std::string> events;
  // A copy and not a pointer, so that it still shows the values at the event after the manager has
  // changed the record. Empty if no update was posted.
  std::optional<RemoteConfigData> atUpdate;

  void Awake() override { Listen(*this, *this); }
  void RemoteConfigUnavailableHandler(const game::Notification& n) override { Note(n); }
  void RemoteConfigStartToFetchingHandler(const game::Notification& n) override { Note(n); }
  void RemoteConfigUpdatedHandler(const game::Notification& n) override {
    Note(n);
    if (record) atUpdate = *record;
  }
  int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }

 private:
  // Every event passes through here, so each test also checks that notifications carry a sender
  // and no data.
  void Note(const game::Notification& n) {
    EXPECT_TRUE(n.sender) << "posted by the manager";
    EXPECT_FALSE(n.data.has_value());
    events.push_back(n.name);
  }
};

class RemoteConfigManagerTest : public testsupport::EngineFixture {
 protected:
  // The record stays default-constructed if the asset cannot be loaded, and nothing fails at this
  // point; the first test pins two asset values to bring that to light.
  RemoteConfigManagerTest() {
    auto asset = RemoteConfigData::LoadAsset(AssetsFolder() / RemoteConfigData::kAssetPath);
    if (asset) record = *asset;
    initial = record;
  }

  // Call it before Run, which builds the service over the same folder. Binary mode keeps the bytes
  // exactly as given on every platform.
  void WriteServerFile(const std::string& text) {
    std::ofstream out(folder.path() / LocalRemoteConfigService::kFileName, std::ios::binary);
    out << text;
  }

  // Places the observer and the manager the way the game scene does and runs the sequence out.
  RemoteConfigManager* Run(bool withRecord = true, int frames = 120) {
    // `options` and `network` are handed over here, so a test sets its options before calling Run.
    // The network object is shared and can also be switched through the fixture's pointer.
    service = std::make_shared<LocalRemoteConfigService>(engine, folder.path(), options, nullptr, network);
    engine.Provide<platform::RemoteConfigService>(service);
    // The observer is created before the manager so that it is already listening when the first
    // event is posted.
    observer = engine.CreateObject("Observer")->AddComponent<Observer>();
    observer->record = &record;
    RemoteConfigManager* manager = engine.CreateObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
    // The prefix and the record are set before the first frame runs. Without a record the
    // manager's pointer is left alone, which is the case of the missing asset.
    manager->prefix = prefix;
    if (withRecord) manager->remoteConfigData = &record;
    engine.RunFrames(frames);
    return manager;
  }

  // Index of the first log line containing `part`, or -1.
  int LineOf(std::string_view part) const {
    const auto lines = logs.lines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text.find(part) != std::string::npos) return static_cast<int>(i);
    // Two results compared with "less than" prove an order only if the left one was found, since
    // -1 is below every index.
    return -1;
  }

  testsupport::LogCapture logs;
  testsupport::ScratchFolder folder;
  RemoteConfigData record;
  RemoteConfigData initial;
  LocalRemoteConfigService::Options options;
  std::shared_ptr<platform::ManualNetworkReachability> network = std::make_shared<platform::ManualNetworkReachability>(true);
  std::shared_ptr<LocalRemoteConfigService> service;
  std::string prefix;
  Observer* observer = nullptr;
};

TEST_F(RemoteConfigManagerTest, TheFixtureStartsFromTheShippedAsset) {
  EXPECT_EQ(initial.top1_reward, 300);
  EXPECT_EQ(initial.gameplay_countdown, 90);
}

// ---- "app_settings" from the server: merged, or not at all ----

struct MergeCase {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  const char* serverFile;
  // A plain function pointer, so the lambdas in the table must not capture anything. An empty body
  // means that the record must not change at all.
  void (*expect)(RemoteConfigData&);  // what changes in the record
};

class AppSettingsMerge : public RemoteConfigManagerTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(AppSettingsMerge, GivesExactlyTheExpectedRecord) {
  WriteServerFile(GetParam().serverFile);
  Run();
  // The expectation is built from the starting record and compared as a whole, so a field changed
  // by mistake fails the test as surely as one left unchanged.
  RemoteConfigData expected = initial;
  GetParam().expect(expected);
  EXPECT_EQ(record, expected);
  // Holds for the refused texts as well: the fetch itself succeeded, so the update is posted even
  // when "app_settings" is not applied.
  EXPECT_EQ(observer->Count(kUpdated), 1);
  EXPECT_EQ(observer->Count(kUnavailable), 0);
}

// The two wrongly typed cases put a good top1_reward of 999 ahead of the bad member. A merge that
// wrote field by field would leave 999 behind; the expected record still has the asset's value.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfigManager, AppSettingsMerge,
    ::testing::Values(
        MergeCase{"partial",
                  R"({"app_settings": {"top1_reward": 999, "ads": {"long_inter_countdown": 10}}})",
                  [](RemoteConfigData& d) {
                    d.top1_reward = 999;
                    d.ads.long_inter_countdown = 10;
                  }},
        MergeCase{"partial_as_text", R"({"app_settings": "{\"gameplay_countdown\": 120}"})",
                  [](RemoteConfigData& d) { d.gameplay_countdown = 120; }},
        MergeCase{"without_ads_keeps_every_timing", R"({"app_settings": {"top6_reward": 1}})",
                  [](RemoteConfigData& d) { d.top6_reward = 1; }},
        MergeCase{"malformed", R"({"app_settings": "{\"top1_reward\": 999,"})", [](RemoteConfigData&) {}},
        MergeCase{"wrongly_typed", R"({"app_settings": {"top1_reward": 999, "gameplay_countdown": "long"}})",
                  [](RemoteConfigData&) {}},
        MergeCase{"wrongly_typed_nested", R"({"app_settings": {"top1_reward": 999, "ads": {"ads_open_app_delay": [5]}}})",
                  [](RemoteConfigData&) {}}),
    [](const ::testing::TestParamInfo<MergeCase>& p) { return std::string(p.param.name); });

TEST_F(RemoteConfigManagerTest, ABrokenAppSettingsIsLoggedOnce) {
  WriteServerFile(R"({"app_settings": {"top1_reward": "lots"}})");
  Run();
  EXPECT_EQ(record, initial);
  // The warning names the member at fault; a count of one shows that it is not repeated by a later
  // step.
  EXPECT_EQ(logs.Count(Level::Warning, "app_settings not applied: member \"top1_reward\" is not"), 1);
}

// ---- the single keys ----

TEST_F(RemoteConfigManagerTest, TheSingleKeysWinOverAppSettings) {
  // enable_native_ad is not a single key on the server: its registered default (true) wins.
  WriteServerFile(R"({"app_settings": {"enable_native_ad": false, "player_default_gold": 5, "top2_reward": 222},
                      "player_default_gold": 7})");
  // player_default_gold is 5 after the merge and 7 after the single keys. top2_reward has no
  // single key to replace it, so the merged 222 stays.
  Run();
  EXPECT_TRUE(record.enable_native_ad);
  EXPECT_EQ(record.player_default_gold, 7);
  EXPECT_EQ(record.top2_reward, 222);
}

TEST_F(RemoteConfigManagerTest, EverySingleKeyLandsInItsField) {
  WriteServerFile(R"({"enable_native_ad": false, "enable_popup_reward": false, "popup_reward_interval": 3,
                      "player_default_gold": 250, "open_ad_capping_time": 30, "open_ad_on_off": false,
                      "level_show_rate": 4, "show_rate_off_country": false, "offline_play_on_off": false,
                      "conf_ad_rev_threshold": 0.5})");
  Run();
  RemoteConfigData expected = initial;
  expected.enable_native_ad = false;
  expected.enable_popup_reward = false;
  expected.popup_reward_interval = 3;
  expected.player_default_gold = 250;
  expected.open_ad_capping_time = 30;
  expected.open_ad_on_off = false;
  expected.level_show_rate = 4;
  expected.show_rate_off_country = false;
  expected.offline_play_on_off = false;
  // 0.5 is exact in binary, so the record can be compared with == and no tolerance.
  expected.conf_ad_rev_threshold = 0.5f;
  EXPECT_EQ(record, expected);
}

struct ThresholdCase {
  const char* name;
  const char* serverFile;
  float expected;
};
class Threshold : public RemoteConfigManagerTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(Threshold, IsStoredOnlyWhenPositive) {
  WriteServerFile(GetParam().serverFile);
  Run();
  EXPECT_FLOAT_EQ(record.conf_ad_rev_threshold, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    RemoteConfigManager, Threshold,
    ::testing::Values(ThresholdCase{"zero", R"({"conf_ad_rev_threshold": 0})", 0.01f},
                      ThresholdCase{"negative", R"({"conf_ad_rev_threshold": -1.5})", 0.01f},
                      ThresholdCase{"not_a_number", R"({"conf_ad_rev_threshold": "high"})", 0.01f},
                      ThresholdCase{"positive", R"({"conf_ad_rev_threshold": 0.25})", 0.25f},
                      // The registered default of the single key (0.01) is positive and wins.
                      ThresholdCase{"only_in_app_settings", R"({"app_settings": {"conf_ad_rev_threshold": 0.2}})", 0.01f}),
    [](const ::testing::TestParamInfo<ThresholdCase>& p) { return std::string(p.param.name); });

// Values wrap modulo 4294967296 and are not clamped: 4294967396 is that plus 100, -4294967295 is
// minus that plus 1, and 8589934597 is twice that plus 5. 2147483648 sets only the sign bit and so
// becomes the lowest int.
TEST_F(RemoteConfigManagerTest, ASixtyFourBitValueKeepsItsLow32Bits) {
  WriteServerFile(R"({"player_default_gold": 4294967396, "open_ad_capping_time": -4294967295,
                      "level_show_rate": 8589934597, "popup_reward_interval": 2147483648})");
  Run();
  EXPECT_EQ(record.player_default_gold, 100);
  EXPECT_EQ(record.open_ad_capping_time, 1);
  EXPECT_EQ(record.level_show_rate, 5);
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would not give
  // an int constant.
  EXPECT_EQ(record.popup_reward_interval, -2147483647 - 1);
}

TEST_F(RemoteConfigManagerTest, ASingleKeyThatDoesNotReadAsItsTypeKeepsTheField) {
  WriteServerFile(R"({"enable_native_ad": "maybe", "player_default_gold": "lots", "open_ad_capping_time": 70})");
  Run();
  EXPECT_TRUE(record.enable_native_ad);
  EXPECT_EQ(record.player_default_gold, 100);
  // The good key still lands although two others were refused: each single key is judged alone,
  // unlike the members of "app_settings".
  EXPECT_EQ(record.open_ad_capping_time, 70);
  EXPECT_EQ(logs.Count(Level::Warning, "\"enable_native_ad\" is not true or false; kept true"), 1);
  EXPECT_EQ(logs.Count(Level::Warning, "\"player_default_gold\" is not a whole number; kept 100"), 1);
}

// ---- the sequence ----

TEST_F(RemoteConfigManagerTest, ASuccessfulFetchLogsAndPostsInOrder) {
  WriteServerFile(R"({"app_settings": {"top1_reward": 999}})");
  Run();
  EXPECT_EQ(observer->events, (std::vector<std::string>{kStartToFetching, kUpdated}));
  const int configured = LineOf("RemoteConfig configured and ready!");
  const int fetching = LineOf("Fetching data...");
  const int completed = LineOf("Fetch completed successfully!");
  const int loaded = LineOf("Remote data loaded and ready (last fetch time 12/23/2026 07:30:00).");
  const int updated = LineOf(std::string("PostNotification: ") + kUpdated);
  const int header = LineOf("RemoteConfigManager - keys with the prefix \"\":");
  // Anchors the chain below: with the first index found, each strictly greater one must have been
  // found too.
  ASSERT_GE(configured, 0);
  EXPECT_LT(configured, fetching);
  EXPECT_LT(fetching, completed);
  EXPECT_LT(completed, loaded);
  EXPECT_LT(loaded, updated);
  // The list of keys comes after the update has been posted, not before it.
  EXPECT_LT(updated, header);
  EXPECT_TRUE(logs.Contains("enable_native_ad => true"));
  EXPECT_TRUE(logs.Contains("player_default_gold => 100"));
}

TEST_F(RemoteConfigManagerTest, TheUpdatedEventIsObservedBeforeTheValuesChange) {
  WriteServerFile(R"({"app_settings": {"top1_reward": 999}, "player_default_gold": 500})");
  Run();
  ASSERT_TRUE(observer->atUpdate.has_value());
  // Listeners are called before the merge, so a handler that reads the record during the event
  // still sees the old values.
  EXPECT_EQ(*observer->atUpdate, initial);
  EXPECT_EQ(record.top1_reward, 999);
  EXPECT_EQ(record.player_default_gold, 500);
}

TEST_F(RemoteConfigManagerTest, OnlyKeysUnderThePrefixAreListed) {
  prefix = "enable";
  // No server file is written here, so the two listed values come from the registered defaults.
  Run();
  EXPECT_TRUE(logs.Contains("RemoteConfigManager - keys with the prefix \"enable\":"));
  EXPECT_EQ(logs.Count(Level::Info, "enable_native_ad => true"), 1);
  EXPECT_EQ(logs.Count(Level::Info, "enable_popup_reward => true"), 1);
  EXPECT_FALSE(logs.Contains("app_settings => "));
}

// A server may define any number of keys: the log lists the first of them and says how many
// more there are, and the record is still merged.
TEST_F(RemoteConfigManagerTest, AnAnswerOfManyKeysIsListedInPart) {
  std::string text = R"({"app_settings": {"top1_reward": 999})";
  // The keys run from k100000 to k104999, all equally long, so their byte order is also their
  // numeric order. The opening text leaves the outer brace open; it is closed when the file is
  // written.
  for (int i = 0; i < 5000; ++i) text += ", \"k" + std::to_string(100000 + i) + "\": " + std::to_string(i);
  WriteServerFile(text + "}");
  Run();
  EXPECT_EQ(record.top1_reward, 999);
  // The eleven are "app_settings" from the answer and ten further keys that only the defaults
  // supply.
  const size_t keys = 5000 + 11;  // the answer's and the defaults
  EXPECT_EQ(logs.Count(Level::Info, " => "), static_cast<int>(RemoteConfigManager::kMaxListedKeys));
  EXPECT_EQ(logs.Count(Level::Info, "RemoteConfigManager - and " + std::to_string(keys - RemoteConfigManager::kMaxListedKeys) +
                                        " more keys, not listed"),
            1);
  EXPECT_TRUE(logs.Contains("app_settings => {\"top1_reward\":999}")) << "in byte order, among the first";
}

// The record's form holds about a kilobyte: a far larger "app_settings" is refused unread,
// never shown, and the single keys still count.
TEST_F(RemoteConfigManagerTest, AnAppSettingsFarLargerThanARecordIsRefused) {
  // The filler alone is as long as the limit, so the member names and quotes around it push the
  // text over.
  const std::string big = R"({"top1_reward": 999, "doll_game": ")" + std::string(RemoteConfigData::kMaxJsonBytes, 'g') + "\"}";
  WriteServerFile(R"({"player_default_gold": 321, "app_settings": )" + big + "}");
  Run();
  EXPECT_EQ(record.top1_reward, initial.top1_reward);
  EXPECT_EQ(record.player_default_gold, 321);
  EXPECT_EQ(logs.Count(Level::Warning, "app_settings is larger than the 64 KiB it may hold"), 1);
  EXPECT_EQ(logs.Count(Level::Info, " characters, more than a record holds, not shown>"), 1);
}

TEST_F(RemoteConfigManagerTest, WithoutNetworkTheAssetValuesStayAndUnavailableIsPostedOnce) {
  WriteServerFile(R"({"app_settings": {"top1_reward": 999}})");
  network->SetReachable(false);
  // Plays 300 frames instead of 120, so a second "unavailable" posted somewhat later would be
  // caught as well.
  Run(true, 300);
  EXPECT_EQ(record, initial);
  EXPECT_EQ(observer->events, (std::vector<std::string>{kStartToFetching, kUnavailable}));
  EXPECT_EQ(logs.Count(Level::Warning, "Fetch encountered an error."), 1);
  EXPECT_EQ(logs.Count(Level::Warning, "Fetch failed for unknown reason"), 1);
  EXPECT_FALSE(logs.Contains("Remote data loaded"));
}

TEST_F(RemoteConfigManagerTest, AThrottledFetchSaysUntilWhen) {
  options.throttleSeconds = 120;
  Run();
  EXPECT_EQ(record, initial);
  EXPECT_EQ(observer->Count(kUnavailable), 1);
  // The fetch happens at 07:30:00 on the fixture's clock, and 120 seconds of throttling give
  // 07:32:00.
  EXPECT_EQ(logs.Count(Level::Warning, "Fetch throttled until 12/23/2026 07:32:00"), 1);
}

TEST_F(RemoteConfigManagerTest, ACancelledFetchPostsUnavailableAndLogsNoReason) {
  options.fail = LocalRemoteConfigService::FailMode::Cancel;
  Run();
  EXPECT_EQ(record, initial);
  // Listeners cannot tell a cancelled fetch from a failed one, as both post the same event; only
  // the log differs.
  EXPECT_EQ(observer->events, (std::vector<std::string>{kStartToFetching, kUnavailable}));
  EXPECT_EQ(logs.Count(Level::Warning, "Fetch canceled."), 1);
  EXPECT_FALSE(logs.Contains("Fetch encountered an error."));
  EXPECT_FALSE(logs.Contains("Fetch failed"));
}

TEST_F(RemoteConfigManagerTest, UnresolvedDependenciesStopBeforeAnyFetch) {
  options.dependencies = platform::DependencyStatus::Missing;
  Run();
  EXPECT_EQ(record, initial);
  // The start event is missing from the list because the sequence ends before the fetch is
  // announced.
  EXPECT_EQ(observer->events, std::vector<std::string>{kUnavailable});
  EXPECT_EQ(logs.Count(Level::Error, "Could not resolve all remote config dependencies: Missing"), 1);
  EXPECT_FALSE(logs.Contains("Fetching data..."));
}

TEST_F(RemoteConfigManagerTest, AMissingRecordIsReportedAndTheGameRunsOn) {
  Run(false);
  EXPECT_EQ(observer->events, std::vector<std::string>{kUnavailable});
  EXPECT_EQ(logs.Count(Level::Error, "Remote config asset not found"), 1);
  EXPECT_FALSE(logs.Contains("Fetching data..."));
  // More frames after the error show that the manager leaves the engine running and does not try
  // again with the null record.
  engine.RunFrames(10);
  EXPECT_EQ(record, initial);
}

// Run has completed one fetch, and two more then overlap. The earlier of them ends as pending and
// posts "unavailable"; the later one succeeds, which makes two updates in all.
TEST_F(RemoteConfigManagerTest, AnEarlierFetchEndingWhileALaterOneRunsIsPending) {
  RemoteConfigManager* manager = Run();
  manager->FetchDataAsync();
  // One frame between the calls lets the first fetch get under way before the second replaces it
  // as the latest.
  engine.Step(1.0 / 60);
  manager->FetchDataAsync();
  engine.RunFrames(120);
  EXPECT_EQ(logs.Count(Level::Info, "Latest Fetch call still pending."), 1);
  EXPECT_EQ(observer->Count(kUnavailable), 1);
  EXPECT_EQ(observer->Count(kUpdated), 2);
}

TEST_F(RemoteConfigManagerTest, TheLoaderEndsAtOnce) {
  RemoteConfigManager* manager = Run();
  manager->Instantiate(0);
  engine.RunFrames(2);
  EXPECT_EQ(logs.Count(Level::Info, "RemoteConfigManager is started"), 1);
  // Run already logged this line once, so a total of one means that the loader added no fetch.
  EXPECT_EQ(logs.Count(Level::Info, "Fetching data..."), 1) << "the loader starts nothing";
}

// ---- secrets ----

class RemoteConfigSecrets : public RemoteConfigManagerTest {
 protected:
  // The first six are settings values, which SetUp picks by index, so new entries belong at the
  // end; the last two are what the server sends. Numbers are kept as text because the log is
  // searched as text.
  std::vector<std::string> secrets = {"tok-SECRET-app", "918273645", "111222333", "444555666", "777888999",
                                            "123123123", "srv-SECRET-tok", "6655443322"};

  // Runs after the constructor has taken `initial`, so in these tests the record differs from it
  // before any fetch.
  void SetUp() override {
    settings->Set("attribution.app_token", secrets[0]);
    settings->Set("attribution.secret_id", secrets[1]);
    settings->Set("attribution.info1", secrets[2]);
    settings->Set("attribution.info2", secrets[3]);
    settings->Set("attribution.info3", secrets[4]);
    settings->Set("attribution.info4", secrets[5]);
    record.ApplyAttributionSettings(*settings);
  }
  // Looks for each listed secret in each captured line, whatever its level. A value counts only
  // once it is in `secrets`, so a test with new ones adds them first.
  void ExpectNoSecretLogged() {
    for (const auto& line : logs.lines())
      for (const std::string& secret : secrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  }
};

TEST_F(RemoteConfigSecrets, NeverAppearInAnyLogLine) {
  WriteServerFile(R"({"app_settings": {"attribution": {"app_token": "srv-SECRET-tok", "info4": 6655443322},
                                       "top1_reward": 5}})");
  Run();
  EXPECT_EQ(record.attribution.app_token, "srv-SECRET-tok");
  // This value needs more than 32 bits, so it also shows that the field is not cut down as the
  // single keys are.
  EXPECT_EQ(record.attribution.info4, 6655443322);
  // The server sends no secret_id, so the value from the settings survives the merge of the nested
  // object.
  EXPECT_EQ(record.attribution.secret_id, 918273645);
  EXPECT_EQ(record.top1_reward, 5);
  EXPECT_EQ(logs.Count(Level::Info, "app_settings => {\"attribution\":{\"app_token\":\"<redacted>\""), 1);
  ExpectNoSecretLogged();
}

// Keys named like the settings' secrets, at the top of the answer, are shown as
// "<redacted>", and their values nowhere else either.
TEST_F(RemoteConfigSecrets, TopLevelKeysNamedLikeSecretsAreRedacted) {
  secrets.push_back("top-SECRET-sdk");
  secrets.push_back("top-SECRET-tok");
  WriteServerFile(R"({"ads.sdk_key": "top-SECRET-sdk", "attribution.app_token": "top-SECRET-tok",)"
                  R"( "a_copy": "sdk top-SECRET-sdk", "top1": 1})");
  Run();
  EXPECT_EQ(logs.Count(Level::Info, "ads.sdk_key => <redacted>"), 1);
  EXPECT_EQ(logs.Count(Level::Info, "attribution.app_token => <redacted>"), 1);
  // '_' sorts before 'd', so "a_copy" is listed ahead of "ads.sdk_key". Its value can be hidden
  // only if the secret values are gathered before the first line is written.
  EXPECT_EQ(logs.Count(Level::Info, "a_copy => sdk <redacted>"), 1) << "a copy listed before the key itself";
  ExpectNoSecretLogged();
}

TEST_F(RemoteConfigSecrets, StayHiddenWhenTheTextIsBroken) {
  // The inner text stops before its braces close, so it cannot be parsed and there are no members
  // to redact one by one.
  WriteServerFile(R"({"app_settings": "{\"attribution\": {\"app_token\": \"srv-SECRET-tok\", \"info1\": 6655443322"})");
  Run();
  // Nothing of the broken text is applied: the token from the settings is still in place.
  EXPECT_EQ(record.attribution.app_token, "tok-SECRET-app");
  // The log gives a placeholder instead of the raw text, which would have shown the token.
  EXPECT_TRUE(logs.Contains("app_settings => <not valid JSON"));
  EXPECT_TRUE(logs.Contains("app_settings is not valid JSON"));
  ExpectNoSecretLogged();
}

}  // namespace
