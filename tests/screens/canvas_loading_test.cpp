// The game scene's loading screen on the game clock: the ads started and the bar at 0.7 at
// once, 0.1 s still, 0.5 s to full, then the start screen; the first launch recorded and
// saved; checkpoint 1 and the app-open ad each under their own rule.
#include "screens/canvas_loading.h"

#include <cctype>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "catalog/game_config.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "profile/player_data.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "tests/support/ads_fixture.h"
#include "tests/support/game_clock.h"

namespace {

using game::CanvasID;
using game::CanvasLoading;
using game::PlayerData;
using testsupport::GameClock;

// Takes the start screen's place and counts its openings, since isOpen alone could not tell one
// hand-over from two.
class StartScreenStandIn : public game::UICanvas {
 public:
  void OnOpen() override {
    UICanvas::OnOpen();
    ++opens;
  }
  int opens = 0;
};

// A test sets up its preferences and remote values, calls Launch once, and then moves `timer`,
// whose times count from the opening of the loading screen.
class CanvasLoadingTest : public testsupport::ScriptedAdsFixture {
 protected:
  // The game scene with a stored profile (none: a fresh install), up to the loading screen's
  // opening.
  void Launch(const std::optional<PlayerData>& stored = std::nullopt) {
    // Has to be written before LoadData runs below, which is when the data manager takes up the
    // stored profile.
    if (stored) prefs->SetString(game::DataManager::kPlayerDataKey, game::SerializePlayerData(*stored));
    BuildAds(service);
    platform::SceneObject* gm = engine.CreateObject("GameManager");
    auto* config = engine.CreateObject("GameConfig", gm)->AddComponent<game::GameConfig>();
    // The config points at the fixture's `remote`, so a test changes a remote value by setting it
    // there before Launch.
    config->rmtConfig = &remote;
    data = engine.CreateObject("DataManager", gm)->AddComponent<game::DataManager>();
    // The coins of a fresh profile: the first-launch test finds these 500 in what was saved.
    data->LoadData(500);
    auto* gameManager = gm->AddComponent<game::GameManager>();
    gameManager->config = config;
    gameManager->data = data;
    screens = game::UIManager::Build();
    platform::SceneObject* start = game::ui_kit::Screen(nullptr, "CanvasStart");
    startScreen = start->AddComponent<StartScreenStandIn>();
    // Registered under the real screen's id before the loading screen opens, so the hand-over
    // reaches the counter.
    screens->Register(CanvasID::CanvasStart, startScreen);
    loading = CanvasLoading::Build();
    // This frame passes before the mark, so setting up the scene does not count towards the
    // measured times.
    engine.Step(GameClock::kFrame);
    timer.Mark();
    screens->OpenCanvas(CanvasID::CanvasLoading);
  }
  // A profile that has already been played, first seen a day before the fixture's clock starts.
  // Its 1234 coins differ from the 500 of a fresh install, so the two cannot be mistaken for each
  // other.
  static PlayerData Returning(int playTime) {
    PlayerData p;
    p.isFirstPlay = false;
    p.playTime = playTime;
    p.coin = 1234;
    p.firstTimeLogin = kStartSeconds - 86400;
    return p;
  }
  float Fill() const { return loading->fillImg->fillAmount(); }
  size_t Checkpoints() const { return analytics->Named("checkpoint_01").size(); }
  // Reads the preferences rather than the data manager's memory. An empty result means that
  // nothing has been written under the key, which can only be told apart when Launch was given no
  // profile.
  std::optional<PlayerData> Saved() const {
    if (!prefs->HasKey(game::DataManager::kPlayerDataKey)) return std::nullopt;
    return game::ParsePlayerData(prefs->GetString(game::DataManager::kPlayerDataKey));
  }

  game::DataManager* data = nullptr;
  game::UIManager* screens = nullptr;
  StartScreenStandIn* startScreen = nullptr;
  CanvasLoading* loading = nullptr;
  // Can be built here because `engine` comes from the base fixture, which is constructed before
  // this class's members.
  GameClock timer{engine};
};

}  // namespace

TEST_F(CanvasLoadingTest, IsBuiltHiddenWithItsBarAndRegistered) {
  // Built by hand instead of through Launch, which opens the screen straight away and would leave
  // no hidden state to check.
  BuildAds(service);
  screens = game::UIManager::Build();
  loading = CanvasLoading::Build();
  EXPECT_EQ(screens->EnumToRef(CanvasID::CanvasLoading), loading);
  EXPECT_FALSE(loading->isOpen());
  ASSERT_TRUE(loading->fillImg);
  EXPECT_EQ(engine.FindObject(CanvasLoading::kFillPath)->GetComponent<platform::Image>(), loading->fillImg.get());
  EXPECT_NE(engine.FindObject(CanvasLoading::kTitlePath), nullptr);
}

TEST_F(CanvasLoadingTest, StartsTheAdsAndCarriesTheBarOnFromSevenTenthsToTheStartScreen) {
  Launch();
  EXPECT_TRUE(loading->isOpen());
  EXPECT_FALSE(loading->finishLoading);
  EXPECT_FLOAT_EQ(Fill(), CanvasLoading::kStartFill);
  // The ad start is checked only after one more frame, while the bar's first value above must be
  // there at once.
  engine.Step(GameClock::kFrame);
  EXPECT_EQ(service->Count("Initialize"), 1) << "the ad manager was started";

  timer.JustBefore(0.1);
  EXPECT_FLOAT_EQ(Fill(), 0.7f) << "still for 0.1 s";
  // 0.35 s is 0.25 s into the half-second run, so the bar stands at 0.7 + 0.3 x 0.5 = 0.85. It
  // moves 0.6 a second, so the tolerance allows about 0.04 s of frame timing.
  timer.RunTo(0.35);
  EXPECT_NEAR(Fill(), 0.85f, 0.025f) << "linear from 0.7 to 1 over 0.5 s";
  timer.JustBefore(0.6);
  EXPECT_LT(Fill(), 1.0f);
  EXPECT_TRUE(loading->isOpen());
  EXPECT_EQ(startScreen->opens, 0);
  EXPECT_FALSE(loading->finishLoading);

  timer.JustAfter(0.6);
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_FALSE(loading->isOpen());
  EXPECT_TRUE(loading->finishLoading);
  EXPECT_EQ(startScreen->opens, 1);
  // Runs on well past the hand-over to show that neither the start screen nor the ads are started
  // twice.
  timer.RunTo(3.0);
  EXPECT_EQ(startScreen->opens, 1);
  EXPECT_EQ(service->Count("Initialize"), 1);
}

TEST_F(CanvasLoadingTest, TheFirstLaunchIsStampedAndSavedForTheFirstTimeWhenTheBarIsFull) {
  Launch();
  timer.JustBefore(0.6);
  EXPECT_FALSE(Saved()) << "nothing saved before the hand-over";
  timer.JustAfter(0.6);
  const std::optional<PlayerData> saved = Saved();
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->isFirstPlay);
  EXPECT_EQ(saved->firstTimeLogin, kStartSeconds);
  EXPECT_EQ(saved->coin, 500);
  // Comparing the whole profile shows that nothing in memory was changed after the save.
  EXPECT_EQ(*saved, data->playerData);
  EXPECT_EQ(Checkpoints(), 1u);
  // The key is set by the first request for an app-open ad, so its absence shows that no request
  // was made at all.
  EXPECT_FALSE(prefs->HasKey("FIRST_SESSION")) << "no app-open ad on the first play";
  EXPECT_EQ(service->Count("Load app_open"), 0);
}

// A returning player: checkpoint 1 only before the first show, the app-open ad only with
// the remote switch on.
struct ReturnCase {
  int playTime;
  bool openAds;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in a failure, so
// it has to stay in the same namespace as the struct.
void PrintTo(const ReturnCase& c, std::ostream* os) {
  *os << "playTime " << c.playTime << ", open_ad_on_off " << (c.openAds ? "on" : "off");
}

class CanvasLoadingReturnTest : public CanvasLoadingTest, public testing::WithParamInterface<ReturnCase> {};

TEST_P(CanvasLoadingReturnTest, CheckpointOneAndTheAppOpenAdFollowThePlaysAndTheSwitch) {
  const ReturnCase c = GetParam();
  remote.open_ad_on_off = c.openAds;
  const PlayerData stored = Returning(c.playTime);
  Launch(stored);
  timer.JustAfter(0.6);
  EXPECT_EQ(startScreen->opens, 1);
  EXPECT_EQ(Checkpoints(), c.playTime == 0 ? 1u : 0u);
  // The first launch that asks for an app-open ad only marks itself.
  EXPECT_EQ(prefs->HasKey("FIRST_SESSION"), c.openAds);
  EXPECT_EQ(prefs->GetString(game::DataManager::kPlayerDataKey), game::SerializePlayerData(stored))
      << "a returning player's profile is not saved here";
}

// Both play counts meet both switch positions, which shows that the checkpoint ignores the switch
// and the ad ignores the play count.
INSTANTIATE_TEST_SUITE_P(PlaysAndSwitch, CanvasLoadingReturnTest,
                         testing::Values(ReturnCase{0, true}, ReturnCase{0, false}, ReturnCase{3, true},
                                         ReturnCase{3, false}),
                         [](const testing::TestParamInfo<ReturnCase>& info) {
                           // Test names must be unique and free of punctuation: {3, true} becomes
                           // PlayTime3SwitchOn.
                           return "PlayTime" + std::to_string(info.param.playTime) +
                                  (info.param.openAds ? "SwitchOn" : "SwitchOff");
                         });

TEST_F(CanvasLoadingTest, AReturningPlayersAppOpenAdIsLoadedOnceTheBarIsFull) {
  // With the mark already there this launch is not the first to ask, so the ad is really loaded.
  // The remote switch is left at its default, which this test needs to be on.
  prefs->SetString("FIRST_SESSION", "earlier");
  Launch(Returning(2));
  // The service reports ready before the bar is full, so a load that is still held back can only
  // be waiting for the bar.
  service->FireInitialized();
  timer.JustBefore(0.6);
  EXPECT_EQ(service->Count("Load app_open"), 0);
  timer.JustAfter(0.6);
  EXPECT_EQ(service->Count("Load app_open fs-app-open"), 1);
}

// The online gift's wait (onlineRwTrack + 60 s x onlineRwCount) against the last time the
// player left (onlineQuitTrack).
struct GiftClockCase {
  const char* what;  // and the case's name
  // Seconds on the wall clock, except `count`, which is a number of 60 s units.
  int32_t track, count, quit;
  bool restarts;
};

void PrintTo(const GiftClockCase& c, std::ostream* os) { *os << c.what; }

// The case table sits outside the fixture and cannot use its kStartSeconds, so the value is
// repeated here and the test asserts that the two agree.
constexpr int32_t kNow = 1798011000;  // the fixture's wall clock

class CanvasLoadingGiftClockTest : public CanvasLoadingTest, public testing::WithParamInterface<GiftClockCase> {};

TEST_P(CanvasLoadingGiftClockTest, TheOnlineGiftsWaitStartsAgainUnlessThePlayerWasAwayLonger) {
  const GiftClockCase c = GetParam();
  ASSERT_EQ(kNow, kStartSeconds);
  PlayerData p = Returning(1);
  p.onlineRwTrack = c.track;
  p.onlineRwCount = c.count;
  p.onlineQuitTrack = c.quit;
  Launch(p);
  // Read straight after Launch without moving the clock, so the restart has to happen during the
  // opening itself.
  EXPECT_EQ(data->playerData.onlineRwTrack, c.restarts ? int32_t{kStartSeconds} : c.track)
      << c.what << ": at once, before the bar moves";
}

// A count of 2 is a 120 s wait, so a track of kNow - 1000 ends at kNow - 880. Leaving at kNow -
// 900 restarts it; leaving exactly at the end does not. In the 32-bit case, wrapped arithmetic
// would put the end at 2147483000 - 60 = 2147482940, before the quit time, and wrongly keep the
// track. With everything at zero, 120 is still later than 0, so the wait restarts.
INSTANTIATE_TEST_SUITE_P(
    Waits, CanvasLoadingGiftClockTest,
    testing::Values(GiftClockCase{"left during the wait", kNow - 1000, 2, kNow - 900, true},
                    GiftClockCase{"left as it ended", kNow - 1000, 2, kNow - 880, false},
                    GiftClockCase{"left after it ended", kNow - 1000, 2, kNow - 100, false},
                    GiftClockCase{"a wait past 32 bits", 2147483000, 2147483647, 2147483600, true},
                    GiftClockCase{"never left", 0, 2, 0, true}),
    [](const testing::TestParamInfo<GiftClockCase>& info) {
      // Turns the description into a valid test name by dropping other characters and capitalising
      // what follows them: "a wait past 32 bits" becomes AWaitPast32Bits.
      std::string name;
      bool capital = true;
      for (const char* c = info.param.what; *c; ++c) {
        // The character functions are undefined for negative values, which a plain char may hold.
        const auto ch = static_cast<unsigned char>(*c);
        if (!std::isalnum(ch)) {
          capital = true;
          continue;
        }
        name += static_cast<char>(capital ? std::toupper(ch) : ch);
        capital = false;
      }
      return name;
    });

TEST_F(CanvasLoadingTest, ClosedBeforeTheBarIsFullItHandsNothingOver) {
  Launch();
  // At 0.3 s the bar is on the move, so an unchanged fill later on proves that closing stopped it.
  timer.RunTo(0.3);
  screens->CloseCanvas(CanvasID::CanvasLoading);
  const float stopped = Fill();
  timer.RunTo(2.0);
  EXPECT_EQ(startScreen->opens, 0);
  EXPECT_FALSE(loading->finishLoading);
  EXPECT_FLOAT_EQ(Fill(), stopped);
  EXPECT_FALSE(Saved());
  EXPECT_EQ(Checkpoints(), 0u);
}

TEST_F(CanvasLoadingTest, OpenedAgainItStartsOverAndHandsOverOnce) {
  Launch();
  timer.RunTo(0.4);
  // Times now count from the second opening. The first run would have handed over 0.2 s after this
  // mark, so no opening just before 0.6 s shows that it was dropped.
  timer.Mark();
  screens->OpenCanvas(CanvasID::CanvasLoading);
  EXPECT_FLOAT_EQ(Fill(), 0.7f);
  timer.JustBefore(0.6);
  EXPECT_EQ(startScreen->opens, 0);
  timer.JustAfter(0.6);
  EXPECT_EQ(startScreen->opens, 1);
  timer.RunTo(2.0);
  EXPECT_EQ(startScreen->opens, 1);
  EXPECT_EQ(Checkpoints(), 1u);
}
