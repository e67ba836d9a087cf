// A whole seeded show, start-up to the next start screen and the tutorial's second visit
// over it, played by the autopilot: the
// order of everything the player and the services would see (screens opened and closed,
// analytics and attribution events, what is saved) must stay exactly as recorded in
// golden/seeded_show.txt. A change that moves, adds or drops any of it fails here; when
// the change is meant, run the test with FS_UPDATE_GOLDEN=1 and review the diff.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/autopilot.h"
#include "game/bootstrap.h"
#include "game/game_flow.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"
#include "platform/system/prefs.h"
#include "platform/system/settings.h"
#include "screens/canvas_gameplay.h"
#include "screens/ui_manager.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

using Journal = std::vector<std::string>;

std::string Value(const platform::AnalyticsParameter& p) {
  switch (p.type()) {
    case platform::AnalyticsParameter::Type::Text:
      return "\"" + p.text() + "\"";
    case platform::AnalyticsParameter::Type::Integer:
      return std::to_string(p.integer());
    default: {
      std::ostringstream out;
      out << p.number();
      return out.str();
    }
  }
}

class JournalingAnalytics : public platform::AnalyticsService {
 public:
  JournalingAnalytics(std::shared_ptr<platform::AnalyticsService> inner, Journal& journal)
      : inner_(std::move(inner)), journal_(journal) {}
  void LogEvent(std::string_view name, const platform::AnalyticsParameters& parameters) override {
    std::string line = "analytics " + std::string(name);
    for (const auto& p : parameters) line += " " + p.name + "=" + Value(p);
    journal_.push_back(line);
    inner_->LogEvent(name, parameters);
  }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    journal_.push_back("user property " + std::string(name) + "=" + std::string(value));
    inner_->SetUserProperty(name, value);
  }

 private:
  std::shared_ptr<platform::AnalyticsService> inner_;
  Journal& journal_;
};

class JournalingPartnerAttribution : public platform::PartnerAttributionService {
 public:
  JournalingPartnerAttribution(std::shared_ptr<platform::PartnerAttributionService> inner, Journal& journal)
      : inner_(std::move(inner)), journal_(journal) {}
  void SendEvent(std::string_view name) override {
    journal_.push_back("attribution " + std::string(name));
    inner_->SendEvent(name);
  }
  void LogAdRevenue(const platform::PartnerAdRevenue& revenue) override {
    journal_.push_back("ad revenue " + revenue.monetizationNetwork);
    inner_->LogAdRevenue(revenue);
  }

 private:
  std::shared_ptr<platform::PartnerAttributionService> inner_;
  Journal& journal_;
};

class JournalingAttribution : public platform::AttributionService {
 public:
  JournalingAttribution(std::shared_ptr<platform::AttributionService> inner, Journal& journal)
      : inner_(std::move(inner)), journal_(journal) {}
  bool Start(const platform::AttributionConfig& config) override {
    journal_.push_back("attribution start");
    return inner_->Start(config);
  }
  bool started() const override { return inner_->started(); }
  void TrackEvent(const platform::AttributionEvent& event) override {
    std::string line = "attribution event " + event.token;
    for (const auto& [key, value] : event.callbackParameters) line += " " + key + "=" + value;
    journal_.push_back(line);
    inner_->TrackEvent(event);
  }
  void TrackAdRevenue(const platform::AttributionAdRevenue& revenue) override {
    journal_.push_back("attribution ad revenue " + revenue.network);
    inner_->TrackAdRevenue(revenue);
  }

 private:
  std::shared_ptr<platform::AttributionService> inner_;
  Journal& journal_;
};

// Writes are journalled by key: the profile's content is the show lines' business.
class JournalingStore : public platform::PreferenceStore {
 public:
  JournalingStore(std::shared_ptr<platform::PreferenceStore> inner, Journal& journal)
      : inner_(std::move(inner)), journal_(journal) {}
  bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
  platform::PreferenceKind KindOf(std::string_view key) const override { return inner_->KindOf(key); }
  std::vector<std::string> Keys() const override { return inner_->Keys(); }
  bool CopyKey(std::string_view from, std::string_view to) override {
    journal_.push_back("copy " + std::string(from) + " to " + std::string(to));
    return inner_->CopyKey(from, to);
  }
  bool ReplaceKeepingAside(std::string_view key, std::string_view aside, std::string_view value) override {
    journal_.push_back("replace " + std::string(key) + " keeping " + std::string(aside));
    return inner_->ReplaceKeepingAside(key, aside, value);
  }
  int GetInt(std::string_view key, int fallback) const override { return inner_->GetInt(key, fallback); }
  void SetInt(std::string_view key, int value) override {
    journal_.push_back("save " + std::string(key) + "=" + std::to_string(value));
    inner_->SetInt(key, value);
  }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return inner_->GetString(key, fallback);
  }
  void SetString(std::string_view key, std::string_view value) override {
    journal_.push_back("save " + std::string(key));
    inner_->SetString(key, value);
  }
  void DeleteKey(std::string_view key) override {
    journal_.push_back("delete " + std::string(key));
    inner_->DeleteKey(key);
  }
  void Save() override { inner_->Save(); }
  bool LastWriteKept() const override { return inner_->LastWriteKept(); }

 private:
  std::shared_ptr<platform::PreferenceStore> inner_;
  Journal& journal_;
};

template <class T, class Journaling>
void Wrap(platform::Engine& engine, Journal& journal) {
  std::shared_ptr<T> inner = engine.Share<T>();
  ASSERT_NE(inner, nullptr);
  engine.Provide<T>(std::make_shared<Journaling>(std::move(inner), journal));
}

std::string GoldenPath() {
  // The tests are told where the assets are; the golden file sits beside them in the sources.
  const char* assets = std::getenv("FS_ASSETS_DIR");
  return std::string(assets ? assets : "assets") + "/../tests/game/golden/seeded_show.txt";
}

TEST(SeededShowGolden, AWholeShowKeepsItsOrderOfScreensEventsAndSaves) {
  testsupport::LogCapture logs;
  testsupport::ScratchFolder folder;
  Journal journal;
  std::string shows;
  {
    platform::Engine engine;
    game::LaunchOptions options;
    options.dataFolder = folder.path();
    options.settings = std::make_shared<platform::Settings>();
    game::SetUpGame(engine, options, 7);
    Wrap<platform::AnalyticsService, JournalingAnalytics>(engine, journal);
    Wrap<platform::AttributionService, JournalingAttribution>(engine, journal);
    Wrap<platform::PartnerAttributionService, JournalingPartnerAttribution>(engine, journal);
    Wrap<platform::PreferenceStore, JournalingStore>(engine, journal);

    platform::SceneObject* pilot = engine.CreateObject("Autopilot");
    engine.DontDestroyOnLoad(pilot);
    pilot->AddComponent<game::Autopilot>(engine.random().seed());
    engine.LoadScene(game::kFirstLoadingScene);

    bool hooked = false;
    bool finished = false;
    // While a full-screen ad holds the game the shopping clock stands where it was.
    std::optional<float> clockUnderAd;
    int shoppingFramesUnderAd = 0;
    for (long frame = 0; frame < 60L * 60 * 8 && !finished; ++frame) {
      const game::CanvasGameplay* shop = game::CanvasGameplay::Shared();
      if (engine.applicationPaused() && shop && shop->isSetup && shop->currentTime > 0) {
        if (!clockUnderAd) clockUnderAd = shop->currentTime;
        ASSERT_EQ(shop->currentTime, *clockUnderAd) << "the shopping clock ran under an ad at frame " << frame;
        ++shoppingFramesUnderAd;
      } else {
        clockUnderAd.reset();
      }
      if (!hooked && game::GameFlow::ins && game::UIManager::ins) {
        hooked = true;
        game::UIManager::ins->AddScreenListener([&](game::CanvasID id, bool opened) {
          journal.push_back(std::string(opened ? "open " : "close ") + std::string(game::CanvasName(id)));
        });
        game::GameFlow::ins->onShowFinished = [&](int show) {
          journal.push_back("show " + std::to_string(show) + " finished");
          finished = true;
        };
      }
      engine.Step(1.0 / 60.0);
    }
    ASSERT_TRUE(finished) << "the autopilot did not finish a show";
    // This seed leaves the cabin for an interstitial, and earns both a re-roll and the
    // bonus; a player who watched the ad gets what it was watched for.
    EXPECT_GT(shoppingFramesUnderAd, 60) << "an interstitial held the shop";
    EXPECT_FALSE(logs.Contains("the new theme was earned after the show began"));
    EXPECT_FALSE(logs.Contains("the ad answered after this show's gold was collected"));
    // The next show's start screen is up once the end screen hands over.
    for (int frame = 0; frame < 60 * 10 && !game::UIManager::ins->IsOpen(game::CanvasID::CanvasStart); ++frame)
      engine.Step(1.0 / 60.0);
    journal.push_back(game::UIManager::ins->IsOpen(game::CanvasID::CanvasStart) ? "start screen again"
                                                                                : "no start screen after the show");
    // The daily gifts come up over it after the first show; closing them brings the
    // tutorial's second visit, which the autopilot taps through.
    const auto secondVisitDone = [&] {
      return std::find(journal.begin(), journal.end(), "close CanvasTutorial") != journal.end() &&
             std::find(journal.begin(), journal.end(), "analytics checkpoint_11") != journal.end() &&
             !game::UIManager::ins->IsOpen(game::CanvasID::CanvasTutorial);
    };
    for (int frame = 0; frame < 60 * 30 && !secondVisitDone(); ++frame) engine.Step(1.0 / 60.0);
    journal.push_back(engine.time().timeScale == 1.0 ? "the game runs" : "the game stands frozen");
  }

  std::string got;
  for (const std::string& line : journal) got += line + "\n";
  if (std::getenv("FS_UPDATE_GOLDEN")) {
    std::ofstream(GoldenPath()) << got;
    GTEST_SKIP() << "wrote " << GoldenPath();
  }
  std::ifstream in(GoldenPath());
  ASSERT_TRUE(in) << "no golden file at " << GoldenPath();
  std::stringstream want;
  want << in.rdbuf();
  // Line by line, so a failure names the first place the order changed.
  std::istringstream a(want.str()), b(got);
  std::string wantLine, gotLine;
  for (int line = 1;; ++line) {
    const bool moreWant = static_cast<bool>(std::getline(a, wantLine));
    const bool moreGot = static_cast<bool>(std::getline(b, gotLine));
    if (!moreWant && !moreGot) break;
    ASSERT_EQ(moreWant ? wantLine : "<end>", moreGot ? gotLine : "<end>") << "first difference at line " << line;
  }
}

}  // namespace
