// A whole seeded show, start-up to the next start screen and the tutorial's second visit
// over it, played by the autopilot: the
// order of everything the player and the services would see (screens opened and closed,
// analytics and attribution events, what is saved) must stay exactly as recorded in
// golden/seeded_show.txt. A change that moves, adds or drops any of it fails here; when
// the change is meant, run the test with FS_UPDATE_GOLDEN=1 and review the diff.
//
// The same show is watched as a player would watch it in a window of each of the three
// sizes: nothing opaque (a rival not faded out included) stands between the shopping
// camera and the player's head, the contestant being voted on stands whole above the voting panel and at least a third of
// the window tall with the title and name over the head below the screen's top row, the
// voting panel is gone before the next contestant walks, the three on
// the podium stand whole above the reward panel, and the start screen's theme card leaves
// the player's head in view.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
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
#include "game/show_scene.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"
#include "platform/system/prefs.h"
#include "platform/system/settings.h"
#include "character/character_body.h"
#include "platform/ui/world_ui.h"
#include "screens/canvas_end.h"
#include "screens/canvas_gameplay.h"
#include "screens/canvas_rate_performance.h"
#include "screens/canvas_start.h"
#include "screens/ui_manager.h"
#include "show/camera_controller.h"
#include "show/enemy.h"
#include "show/enemy_manager.h"
#include "show/map_manager.h"
#include "show/player_controller.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_view.h"

namespace {

using Journal = std::vector<std::string>;

// Text is quoted and integers are not, so a parameter that changes from 5 to "5" shows as a
// difference. The last case streams a floating value with the default six significant digits:
// 0.12345678 becomes 0.123457, and a change beyond that leaves the line as it was.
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

// Stands in front of the wrapped service: a call leaves its line first and then goes on to inner_,
// so anything journalled during the inner call comes after the line that caused it. The journal is
// held by reference and must outlive the wrapper.
class JournalingAnalytics : public platform::AnalyticsService {
 public:
  JournalingAnalytics(std::shared_ptr<platform::AnalyticsService> inner, Journal& journal)
      : inner_(std::move(inner)), journal_(journal) {}
  void LogEvent(std::string_view name, const platform::AnalyticsParameters& parameters) override {
    std::string line = "analytics " + std::string(name);
    // Parameters are written in the order the caller gave them, so reordering them changes the
    // line too.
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
    // Journalled before the outcome is known, so a start that fails leaves the same line. The
    // inner result is returned unchanged, which keeps the caller on the path it would take without
    // the wrapper.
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

// Puts a journaling wrapper in the place of the service registered as T. The wrapper takes shared
// ownership of the old service, which keeps it alive once Provide has replaced it. The function
// returns void because ASSERT_NE needs that to leave early.
template <class T, class Journaling>
void Wrap(platform::Engine& engine, Journal& journal) {
  std::shared_ptr<T> inner = engine.Share<T>();
  ASSERT_NE(inner, nullptr);
  engine.Provide<T>(std::make_shared<Journaling>(std::move(inner), journal));
}

// The window sizes a player is pictured at.
const glm::vec2 kWindows[] = {{360.0f, 640.0f}, {540.0f, 960.0f}, {1080.0f, 1920.0f}};

std::string SizeName(const glm::vec2& size) {
  return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

std::string PathOf(const platform::SceneObject& object) {
  std::string path = object.name;
  for (const platform::SceneObject* o = object.parent(); o; o = o->parent()) path = o->name + "/" + path;
  return path;
}

// What may stand on the way to the player's head: the player herself, and a rival only
// while it has faded out of the shopping view (drawn, it would hide her).
bool SeenThrough(const platform::SceneObject& object) {
  if (object.GetComponent<game::PlayerController>()) return true;
  if (!object.GetComponent<game::Character>()) return false;
  const auto* fade = object.GetComponent<platform::CanvasGroup>();
  return fade && fade->enabled() && fade->alpha <= 0.0f;
}

// How the show looks at each window size, gathered frame by frame.
class Watcher {
 public:
  explicit Watcher(platform::Engine& engine) : engine_(engine) {}

  void Frame() {
    const game::PlayerController* player = game::PlayerController::ins();
    const game::CameraController* rig = game::CameraController::ins.get();
    const platform::Camera* camera = platform::Camera::Main(engine_);
    if (!player || !rig || !camera || !game::UIManager::ins) return;
    if (game::UIManager::ins->IsOpen(game::CanvasID::CanvasGameplay) && !engine_.applicationPaused() &&
        rig->view() == game::CameraController::View::Shopping) {
      ++shoppingFrames;
      const glm::vec3 head = player->gameObject().WorldPosition() + glm::vec3(0.0f, game::StandingHeight() - 0.12f, 0.0f);
      if (const platform::SceneObject* in = testsupport::SomethingOpaqueBetween(engine_, camera->gameObject().WorldPosition(),
                                                                              head, SeenThrough)) {
        ++hiddenFrames;
        ++hiddenBy[PathOf(*in)];
      }
    }
    WatchVote(*camera);
    WatchPodium(*camera);
    WatchStart(*camera);
  }

  int shoppingFrames = 0, hiddenFrames = 0, votesSeen = 0, podiumsSeen = 0, startsSeen = 0;
  float smallestVoted = 1;  // of the window's height
  std::map<std::string, int> hiddenBy;  // frames by what stood in the way
  std::vector<std::string> problems;

 private:
  // Looks at `who` in a window of each size; `panel` is what must not cover it.
  void LookAt(const platform::Camera& camera, const platform::SceneObject& who, const std::string& what,
              const platform::SceneObject& panel, float tallest) {
    platform::Ui& ui = platform::Ui::Of(engine_);
    const glm::vec2 was = ui.screenSize();
    for (const glm::vec2& window : kWindows) {
      ui.SetScreenSize(window);
      const std::string at = what + " in a " + SizeName(window) + " window";
      const auto seen = testsupport::ProjectedBounds(camera, who, window);
      const auto cover = ui.Layout(panel);
      if (!seen || !cover) {
        problems.push_back(at + ": nothing to see");
        continue;
      }
      const platform::ScreenRect& r = seen->rect;
      if (seen->behind || r.min.x < 0 || r.min.y < 0 || r.max.x > window.x || r.max.y > window.y)
        problems.push_back(at + " is not whole in the frame");
      if (r.max.y > cover->bounds.min.y) problems.push_back(at + " stands behind " + panel.name);
      if (&panel == votePanel_) smallestVoted = std::min(smallestVoted, r.size().y / window.y);
      if (r.size().y < tallest * window.y)
        problems.push_back(at + " is " + std::to_string(r.size().y / window.y) + " of the window tall");
    }
    ui.SetScreenSize(was);
  }

  void WatchVote(const platform::Camera& camera) {
    const auto* voting = game::UIManager::ins->Screen<game::CanvasRatePerformance>(game::CanvasID::CanvasRatePerformance);
    const game::EnemyManager* rivals = game::EnemyManager::ins.get();
    if (!voting || !rivals) return;
    const platform::SceneObject* table = voting->rateTable.get();
    votePanel_ = table;
    const bool shown = table && table->activeInHierarchy();
    if (shown && !tableShown_) tableFor_ = rivals->curCandidate;
    // The panel goes with its own walk: a vote given while it is up counts for the one on it.
    if (!shown && tableShown_ && rivals->curCandidate != tableFor_)
      problems.push_back("the voting panel of contestant " + std::to_string(tableFor_) + " was still up when the next one walked");
    tableShown_ = shown;
    if (voting->isRated && !rated_ && rivals->curCandidate > 0) {
      const game::Enemy* rival = rivals->enemyList[static_cast<size_t>(rivals->curCandidate - 1)].get();
      if (rival) {
        ++votesSeen;
        LookAt(camera, rival->gameObject(), rival->candidateName + " voted on", *table, 1.0f / 3.0f);
        LabelsUnderTheTopRow(camera, *rival);
      }
    }
    rated_ = voting->isRated;
  }

  // The title and the name over the head of the contestant voted on read below the voting
  // screen's top row (gold, theme, settings).
  void LabelsUnderTheTopRow(const platform::Camera& camera, const game::Enemy& rival) {
    const platform::SceneObject* row = engine_.FindObject("CanvasRatePerformance/Theme");
    if (!row) {
      problems.push_back("the voting screen has no top row");
      return;
    }
    platform::Ui& ui = platform::Ui::Of(engine_);
    const glm::vec2 was = ui.screenSize();
    for (const glm::vec2& window : kWindows) {
      ui.SetScreenSize(window);
      const auto bar = ui.Layout(*row);
      for (const platform::WorldText* label : {rival.nameTxt.get(), rival.titTxt.get()}) {
        if (!bar || !label || label->text.empty() || !label->gameObject().activeInHierarchy()) continue;
        const glm::vec3 at = label->gameObject().WorldPosition();
        const glm::vec3 middle = camera.WorldToScreenPoint(at, window);
        const glm::vec3 top = camera.WorldToScreenPoint(at + glm::vec3(0.0f, 0.5f * label->size, 0.0f), window);
        if (middle.z > 0 && std::min(middle.y, top.y) < bar->bounds.max.y)
          problems.push_back(rival.candidateName + "'s label '" + label->text + "' is under the top row in a " +
                             SizeName(window) + " window");
      }
    }
    ui.SetScreenSize(was);
  }

  // A moment after the start screen opens: the theme card leaves the player's head in view.
  void WatchStart(const platform::Camera& camera) {
    const bool open = game::UIManager::ins->IsOpen(game::CanvasID::CanvasStart);
    if (open && !startOpen_) startOpenedAt_ = engine_.time().time;
    startOpen_ = open;
    const platform::SceneObject* card = engine_.FindObject(game::CanvasStart::kThemeCardPath);
    if (!open || startChecked_ || !card || engine_.time().time < startOpenedAt_ + 1.0) return;
    startChecked_ = true;
    ++startsSeen;
    platform::Ui& ui = platform::Ui::Of(engine_);
    const glm::vec2 was = ui.screenSize();
    for (const glm::vec2& window : kWindows) {
      ui.SetScreenSize(window);
      const auto seen = testsupport::ProjectedBounds(camera, game::PlayerController::ins()->gameObject(), window);
      const auto at = ui.Layout(*card);
      if (!seen || !at) {
        problems.push_back("the start screen in a " + SizeName(window) + " window: nothing to see");
        continue;
      }
      // The head: the top fifth of the figure.
      const float headBottom = seen->rect.min.y + 0.2f * seen->rect.size().y;
      if (at->bounds.max.y > seen->rect.min.y && at->bounds.min.y < headBottom &&
          at->bounds.max.x > seen->rect.min.x && at->bounds.min.x < seen->rect.max.x)
        problems.push_back("the theme card hides the player's head in a " + SizeName(window) + " window");
    }
    ui.SetScreenSize(was);
  }

  void WatchPodium(const platform::Camera& camera) {
    const auto* end = game::UIManager::ins->Screen<game::CanvasEnd>(game::CanvasID::CanvasEnd);
    const game::MapManager* map = game::MapManager::ins.get();
    const platform::SceneObject* panel = end ? end->main.get() : nullptr;
    const bool shown = panel && panel->activeInHierarchy();
    if (shown && !panelShown_ && map && map->candidateList.size() >= 3) {
      ++podiumsSeen;
      for (size_t place = 0; place < 3; ++place) {
        const std::string& name = map->candidateList[place].name;
        const platform::SceneObject* who = nullptr;
        if (name == game::Candidate::kPlayerName) {
          who = &game::PlayerController::ins()->gameObject();
        } else {
          for (const auto& ref : game::EnemyManager::ins->enemyList)
            if (ref && ref->candidateName == name) who = &ref->gameObject();
        }
        if (who) LookAt(camera, *who, name + " on the podium", *panel, 0.1f);
      }
    }
    panelShown_ = shown;
  }

  platform::Engine& engine_;
  bool rated_ = false, tableShown_ = false, panelShown_ = false, startOpen_ = false, startChecked_ = false;
  double startOpenedAt_ = 0;
  const platform::SceneObject* votePanel_ = nullptr;
  int tableFor_ = 0;
};

std::string GoldenPath() {
  // The tests are told where the assets are; the golden file sits beside them in the sources.
  const char* assets = std::getenv("FS_ASSETS_DIR");
  // With FS_ASSETS_DIR=/src/assets this is /src/assets/../tests/game/golden/seeded_show.txt.
  // Without the variable the path is relative to the working directory, which must then be the one
  // holding assets.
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
    Watcher watcher(engine);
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
      watcher.Frame();
    }
    ASSERT_TRUE(finished) << "the autopilot did not finish a show";
    std::cout << "the camera: " << watcher.hiddenFrames << " of " << watcher.shoppingFrames
              << " shopping frames with something opaque between it and the player's head; the contestants voted on "
              << watcher.smallestVoted << " of the window tall at least\n";
    EXPECT_GT(watcher.shoppingFrames, 60 * 30) << "the show was watched while shopping";
    std::string hiders;
    for (const auto& [what, frames] : watcher.hiddenBy) hiders += "  " + what + ": " + std::to_string(frames) + "\n";
    EXPECT_EQ(watcher.hiddenFrames, 0) << "of " << watcher.shoppingFrames << " shopping frames, by\n" << hiders;
    EXPECT_EQ(watcher.votesSeen, game::kRivalCount) << "every rival was voted on";
    EXPECT_EQ(watcher.podiumsSeen, 1);
    EXPECT_EQ(watcher.startsSeen, 1);
    std::string seen;
    for (const std::string& p : watcher.problems) seen += p + "\n";
    EXPECT_TRUE(watcher.problems.empty()) << seen;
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
