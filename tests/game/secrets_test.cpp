// The attribution token and secret and the ad service's key, set in a player's data folder
// (settings.json) and served in the remote configuration's "app_settings", never reach a log
// line, game.log or a file a local service writes, whatever state they come in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalog/remote_config_data.h"
#include "game/bootstrap.h"
#include "game/game_flow.h"
#include "platform/system/log.h"
#include "platform/system/prefs.h"
#include "platform/system/settings.h"
#include "profile/game_manager.h"
#include "services/ads_manager.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

using game::AdsManager;
using platform::log::Level;

// One secret: its settings key, its member in app_settings' "attribution" (none for the ad
// service's key, which the remote record does not hold), the text set in settings.json and
// the JSON value served.
struct Secret {
  const char* key;
  const char* member;
  std::string inSettings;
  std::string served;
};

// Every value is one that appears nowhere else, so finding it anywhere is a leak.
const std::vector<Secret> kWellFormed = {
    {"attribution.app_token", "app_token", "tokSETTINGS7f3e9a", R"("tokSERVER2b8c4d")"},
    {"attribution.secret_id", "secret_id", "7301928374651", "6401928374652"},
    {"attribution.info1", "info1", "7311928374653", "6411928374654"},
    {"attribution.info2", "info2", "7321928374655", "6421928374656"},
    {"attribution.info3", "info3", "7331928374657", "6431928374658"},
    {"attribution.info4", "info4", "7341928374659", "6441928374660"},
    {"ads.sdk_key", nullptr, "sdkSETTINGSkey5e6f7a8b", ""},
};

// The same keys with values the game refuses: text where a number belongs, a number where
// the token's text belongs. The token in settings stays usable, so the service still starts.
const std::vector<Secret> kMalformed = {
    {"attribution.app_token", "app_token", "tokSETTINGS9a8b7c", "5550001112223"},
    {"attribution.secret_id", "secret_id", "SECRETsid4k2j", R"("SECRETsrvsid7q")"},
    {"attribution.info1", "info1", "SECRETinf1x8z", R"("SECRETsrvinf1w")"},
    {"attribution.info2", "info2", "SECRETinf2c5v", R"("SECRETsrvinf2e")"},
    {"attribution.info3", "info3", "SECRETinf3b6n", R"("SECRETsrvinf3r")"},
    {"attribution.info4", "info4", "SECRETinf4m7l", R"("SECRETsrvinf4t")"},
    {"ads.sdk_key", nullptr, "sdkSETTINGSkey0d1e2f3a", ""},
};

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text a secret shows as once written: a served string without its quotes.
std::string Shown(const std::string& json) {
  const auto value = nlohmann::json::parse(json);
  return value.is_string() ? value.get<std::string>() : value.dump();
}

class Secrets : public ::testing::Test {
 protected:
  // Writes the secrets into a fresh data folder and runs the game's start-up there, with
  // the ads started and one rewarded ad and one interstitial watched, so every service
  // writes its file.
  void Play(const std::vector<Secret>& secrets) {
    nlohmann::ordered_json settings = {{"ads.fill", "always"}};
    std::string attribution;
    for (const Secret& s : secrets) {
      settings[s.key] = s.inSettings;
      if (!s.member) continue;
      attribution += (attribution.empty() ? "" : ",") + std::string("\"") + s.member + "\":" + s.served;
    }
    std::ofstream(folder.path() / platform::Settings::kFileName) << settings.dump();
    std::ofstream(folder.path() / "remote_config.json")
        << R"({"app_settings": {"attribution": {)" << attribution << R"(}, "top1_reward": 301}})";
    {
      platform::SqlitePreferenceStore store(folder.path());
      store.SetInt("ConsentFlow_ConsentAgree", 1);  // the ads start without asking
    }

    // game.log, as the game's main program keeps it, closed however the run ends.
    struct GameLog {
      explicit GameLog(const std::filesystem::path& file) { platform::log::SetFile(file); }
      ~GameLog() { platform::log::SetFile({}); }
    } gameLog(folder.path() / "game.log");
    {
      platform::Engine engine;
      game::LaunchOptions options;
      options.dataFolder = folder.path();
      options.settings = platform::Settings::Load(folder.path());
      record = game::SetUpGame(engine, options, 7).remoteConfig;
      engine.LoadScene(game::kFirstLoadingScene);
      ASSERT_TRUE(engine.RunUntil([] { return game::GameFlow::ins && game::GameFlow::ins->started(); }, 60 * 30));
      ASSERT_TRUE(engine.RunUntil([this] { return log.Contains("app_settings => "); }, 60 * 10));
      AdsManager::Instance()->Instantiate(0);
      ASSERT_TRUE(engine.RunUntil([] { return AdsManager::IsAdsReady(); }, 60 * 10));
      engine.RunFrames(60 * 5);  // both full-screen kinds load
      ASSERT_TRUE(AdsManager::ShowRewardedAd([] {}));
      ASSERT_TRUE(engine.RunUntil([this] { return log.Contains("Rewarded ad dismissed"); }, 60 * 30));
      engine.RunFrames(60 * 60);  // past the gap the rewarded ad set
      ASSERT_TRUE(AdsManager::ShowInterAd());
      ASSERT_TRUE(engine.RunUntil([this] { return log.Contains("AdsManager - Interstitial dismissed"); }, 60 * 30));
      game::GameManager::ins->ReloadLevel();
    }
  }

  // No log line and no file the game wrote holds any of the values.
  void ExpectNoneShown(const std::vector<Secret>& secrets) {
    std::vector<std::pair<std::string, std::string>> written;  // name, text
    for (const auto& line : log.lines()) written.emplace_back("log line", line.text);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name == platform::Settings::kFileName || name == "remote_config.json") continue;  // the test's own
      written.emplace_back(name, ReadAll(entry.path()));
    }
    for (const char* file : {"game.log", "analytics.jsonl", "attribution.jsonl", "partner_attribution.jsonl"}) {
      const bool hasLines = std::any_of(written.begin(), written.end(),
                                        [&](const auto& w) { return w.first == file && !w.second.empty(); });
      EXPECT_TRUE(hasLines) << file << " was not written, so it was not checked";
    }
    for (const Secret& s : secrets) {
      SCOPED_TRACE(s.key);
      std::vector<std::string> values = {s.inSettings};
      if (s.member) values.push_back(Shown(s.served));
      for (const std::string& value : values)
        for (const auto& [name, text] : written)
          EXPECT_EQ(text.find(value), std::string::npos) << value << " shown in " << name << ":\n" << text;
    }
  }

  // The start record of the attribution service, in attribution.jsonl.
  nlohmann::ordered_json AttributionStart() {
    for (const auto& line : testsupport::ReadJsonLines(folder.path() / "attribution.jsonl"))
      if (line.value("kind", std::string()) == "start") return line;
    return {};
  }
  static std::string Param(const nlohmann::ordered_json& record, const std::string& name) {
    for (const auto& p : record.value("params", nlohmann::ordered_json::array()))
      if (p.value("name", std::string()) == name) return p["value"].dump();
    return "<none>";
  }

  testsupport::LogCapture log;
  testsupport::ScratchFolder folder;
  std::shared_ptr<game::RemoteConfigData> record;
};

}  // namespace

TEST_F(Secrets, WellFormedOnesAreUsedAndNeverShown) {
  Play(kWellFormed);
  ExpectNoneShown(kWellFormed);

  // They did go through the paths that log and write: the settings' token and secret
  // started the attribution service, the key initialised the ads, the served values were
  // taken into the record.
  const nlohmann::ordered_json start = AttributionStart();
  EXPECT_EQ(Param(start, "app_token_length"), "17");
  EXPECT_EQ(Param(start, "app_secret"), R"("set")");
  EXPECT_TRUE(log.Contains("initialising with key ****7a8b"));
  EXPECT_EQ(record->top1_reward, 301);
  EXPECT_EQ(record->attribution.app_token, "tokSERVER2b8c4d");
  EXPECT_EQ(record->attribution.secret_id, 6401928374652);
  EXPECT_EQ(record->attribution.info1, 6411928374654);
  EXPECT_EQ(record->attribution.info2, 6421928374656);
  EXPECT_EQ(record->attribution.info3, 6431928374658);
  EXPECT_EQ(record->attribution.info4, 6441928374660);
  for (const char* member : {"app_token", "secret_id", "info1", "info2", "info3", "info4"})
    EXPECT_TRUE(log.Contains("\"" + std::string(member) + "\":\"<redacted>\"")) << member;
}

TEST_F(Secrets, MalformedOnesAreRefusedByNameAndNeverShown) {
  Play(kMalformed);
  ExpectNoneShown(kMalformed);

  for (const char* key : {"attribution.secret_id", "attribution.info1", "attribution.info2", "attribution.info3",
                          "attribution.info4"})
    EXPECT_EQ(log.Count(Level::Warning, std::string("setting ") + key + " is not a whole number"), 1) << key;
  EXPECT_TRUE(log.Contains("\"attribution.app_token\"")) << "the refused member is named";
  EXPECT_NE(record->top1_reward, 301) << "a refused app_settings changes nothing";
  const nlohmann::ordered_json start = AttributionStart();
  EXPECT_EQ(Param(start, "app_token_length"), "17");
  EXPECT_EQ(Param(start, "app_secret"), R"("not set")");
  EXPECT_TRUE(log.Contains("initialising with key ****2f3a"));
}
