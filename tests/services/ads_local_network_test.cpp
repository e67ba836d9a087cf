// The ad manager over the local ad network, with its worker thread: the paths as the game
// runs them headless.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "catalog/remote_config_data.h"
#include "core/main_thread_dispatcher.h"
#include "platform/local/local_ad_network.h"
#include "platform/system/prefs.h"
#include "platform/system/settings.h"
#include "platform/system/wall_clock.h"
#include "services/ad_controller.h"
#include "services/ads_manager.h"
#include "services/mediation_service_adapter.h"
#include "tests/support/ad_test_support.h"
#include "tests/support/log_capture.h"

using game::AdsManager;

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// One headless run of the game's ad objects over the local network.
class LocalAdsGame {
 public:
  explicit LocalAdsGame(const Values& values,
                        platform::LocalAdNetworkConfig::Clock adClock = platform::LocalAdNetworkConfig::Clock::Frames) {
    // Install is handed these settings, so the values must be in place before it runs.
    for (const auto& [k, v] : values) settings->Set(k, v);
    network = platform::LocalAdNetwork::Install(engine, *settings, adClock);
    engine.Provide<platform::Settings>(settings);
    engine.Provide<platform::PreferenceStore>(prefs);
    engine.Provide<platform::WallClock>(clock);
    engine.Provide<platform::AnalyticsService>(analytics);
    engine.Provide<platform::PartnerAttributionService>(partner);
    // Called here, the dispatcher is set up on the main thread before the manager is initialised
    // and the network's worker has callbacks to hand over.
    game::MainThreadDispatcher::Instance();
    // Consent is stored beforehand, since a headless run has no player to give it.
    prefs->SetInt("ConsentFlow_ConsentAgree", 1);
    adapter = engine.CreateObject("AdsMediation")->AddComponent<game::MediationServiceAdapter>();
    controller = engine.CreateObject("AdController")->AddComponent<game::AdController>();
    manager = AdsManager::Instance();
    // The fatal gtest assertions cannot be used in a constructor, so the failure is added by hand
    // and the set-up ends here.
    if (!manager) {
      ADD_FAILURE() << "no ad manager";
      return;
    }
    manager->remoteConfigData = &remote;
    manager->_adsMediation = adapter;
    controller->Setup();
    // Main-thread log lines with the game time they were written at.
    sink = platform::log::AddSink([this](platform::log::Level, std::string_view text) {
      // Lines from the worker thread are dropped, so timed is touched by the main thread alone and
      // needs no lock.
      if (std::this_thread::get_id() != main) return;
      timed.emplace_back(platform::Time().time, std::string(text));
    });
    engine.Step(1.0 / 60);
    manager->Instantiate(0);
  }
  // The sink holds a pointer to this object, so a copy would leave it writing to the first one,
  // and both destructors would remove the same sink.
  LocalAdsGame(const LocalAdsGame&) = delete;
  LocalAdsGame& operator=(const LocalAdsGame&) = delete;
  ~LocalAdsGame() {
    // The sink writes into timed through this pointer, so it goes before the members are
    // destroyed; the network is detached while the engine still exists.
    platform::log::RemoveSink(sink);
    network->Detach();
  }
  void Run(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
  // The whole line has to match, not a part of it; the times come out in the order of logging.
  std::vector<double> TimesOf(const std::string& text) const {
    std::vector<double> out;
    for (const auto& [t, line] : timed)
      if (line == text) out.push_back(t);
    return out;
  }

  testsupport::LogCapture logs;
  std::thread::id main = std::this_thread::get_id();
  game::RemoteConfigData remote;  // outlives the engine, whose manager points at it
  platform::Engine engine;
  std::shared_ptr<platform::Settings> settings = std::make_shared<platform::Settings>();
  std::shared_ptr<platform::MemoryPreferenceStore> prefs = std::make_shared<platform::MemoryPreferenceStore>();
  // Frames do not move this clock; a test advances it by hand.
  std::shared_ptr<platform::ManualWallClock> clock = std::make_shared<platform::ManualWallClock>(1798011000);
  std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
  std::shared_ptr<testsupport::RecordingPartner> partner = std::make_shared<testsupport::RecordingPartner>();
  std::shared_ptr<platform::LocalAdNetwork> network;
  game::MediationServiceAdapter* adapter = nullptr;
  game::AdController* controller = nullptr;
  AdsManager* manager = nullptr;
  int sink = 0;
  std::vector<std::pair<double, std::string>> timed;
};

// A seeded session: asks for ads the way the screens do and notes everything that happened.
std::vector<std::string> Session(const std::string& seed) {
  LocalAdsGame game(Values{{"ads.seed", seed}});
  game.manager->interstitialAdsCountdown = 3;  // a short gap, so interstitials show between the rewarded ads
  int rewards = 0;
  game.Run(3);
  AdsManager::ShowBanner(true);
  // Rounds 0, 3 and so on up to 27 ask for ten rewarded ads; the other twenty ask for
  // interstitials. With 10 s a round and the 3 s before, a session is 303 s of frames.
  for (int i = 0; i < 30; ++i) {
    if (i % 3 == 0) {
      AdsManager::ShowRewardedAd([&] { ++rewards; });
    } else {
      // Puts the controller's countdown past its end, which leaves the manager's own gap of 3 to
      // space the interstitials.
      game.controller->interInterval = -1;
      game.controller->ShowInter(0.1f);
    }
    game.Run(10);
  }
  std::vector<std::string> story;
  for (const auto& line : game.logs.lines()) story.push_back(line.text);
  for (const auto& e : game.analytics->events()) story.push_back("analytics " + e.name);
  story.push_back("rewards " + std::to_string(rewards));
  return story;
}

}  // namespace

TEST(AdsOverLocalNetwork, ASeededHeadlessRunIsTheSameEveryTime) {
  const auto first = Session("11");
  const auto second = Session("11");
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(first, second);
  const auto other = Session("12");
  // Another seed has to tell another story, or the equality above could come from a network that
  // ignores its seed.
  EXPECT_NE(first, other);
  // Something of every kind happened.
  const auto has = [&](const std::string& text) { return std::find(first.begin(), first.end(), text) != first.end(); };
  // Two stories without ads would be equal as well, so the first is checked for real ad traffic.
  EXPECT_TRUE(has("AdsManager - Interstitial dismissed"));
  EXPECT_TRUE(has("Rewarded ad dismissed"));
  EXPECT_TRUE(has("AdsManager - Banner ad revenue paid"));
  EXPECT_TRUE(has("analytics ad_impression"));
}

TEST(AdsOverLocalNetwork, WithNoFillTheFourthRetryWaitsSixteenSeconds) {
  LocalAdsGame game(Values{{"ads.fill", "never"}, {"ads.latency", "1"}, {"ads.latency_jitter", "0"}});
  // The seven waits add up to 190 s, and seven tries with a second's latency make it 197 s before
  // the eighth load, so 250 s leaves room for the start-up.
  game.Run(250);
  const auto loads = game.TimesOf("AdsManager LoadInterAd");
  const auto failures = game.TimesOf("AdsManager - Interstitial failed to load with error code: 204");
  ASSERT_GE(failures.size(), 7u);
  ASSERT_GE(loads.size(), 8u);
  // The wait doubles with each failure up to 64 s: the fourth is 16, the sixth 64, and the seventh
  // stays there.
  const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
  // Load 0 is the first try, not a retry, so failure i is answered by load i + 1: the first
  // failure and the second load are 2 s apart.
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(loads[i + 1] - failures[i], expected[i], 1e-6) << "retry " << i + 1;
  // The status stays Loading during the wait for the next try, not only while a request is out.
  EXPECT_EQ(game.manager->InterstitialAdStatus, game::AdStatus::Loading);
}

TEST(AdsOverLocalNetwork, RewardedAdsPayOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    Values settings;
    int rewards;
  };
  const Case cases[] = {
      {"watched", {{"ads.fill", "always"}, {"ads.rewarded.late_reward_rate", "0"}}, 1},
      {"reward reported after the close", {{"ads.fill", "always"}, {"ads.rewarded.late_reward_rate", "1"}}, 1},
      {"closed early",
       {{"ads.fill_rate", "1"}, {"ads.failure_rate", "0"}, {"ads.display_failure_rate", "0"},
        {"ads.rewarded.early_close_rate", "1"}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalAdsGame game(c.settings);
    game.Run(4);
    ASSERT_TRUE(game.adapter->IsRewardedAdReady());
    int rewards = 0;
    const auto mainThread = std::this_thread::get_id();
    // Once false it stays false. With no reward it stays true, so it says something only next to
    // the reward count.
    bool onMain = true;
    ASSERT_TRUE(AdsManager::ShowRewardedAd([&] {
      ++rewards;
      onMain = onMain && std::this_thread::get_id() == mainThread;
    }));
    // Run counts frames and not game time, so it gets through the pause.
    game.Run(1);
    EXPECT_TRUE(game.engine.applicationPaused()) << "the game pauses while the ad shows";
    game.Run(8);
    EXPECT_FALSE(game.engine.applicationPaused());
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(game.TimesOf("Rewarded ad dismissed").size(), 1u);
    EXPECT_TRUE(game.adapter->IsRewardedAdReady()) << "reloaded after the close";
  }
}

TEST(AdsOverLocalNetwork, TheReturnFromOurOwnAdEarnsNoAppOpenAd) {
  LocalAdsGame game(Values{{"ads.fill", "always"}});
  game.remote.open_ad_capping_time = 0;
  // A minute is past the launch period and the capping of 0, so only the interstitial can keep the
  // app-open ad away.
  game.clock->Advance(60);
  game.Run(4);
  game.Run(50);  // past the gap set at initialisation
  game.controller->interInterval = -1;
  game.controller->ShowInter(0);
  game.clock->Advance(6);
  game.Run(8);
  // Shows that the interstitial did run; without it, the absence of an app-open ad would prove
  // nothing.
  EXPECT_EQ(game.TimesOf("Interstitial displayed").size(), 1u);
  EXPECT_EQ(game.TimesOf("AdsManager - Interstitial dismissed").size(), 1u);
  EXPECT_EQ(game.logs.Count(platform::log::Level::Info, "AdsManager - OpenAds loaded"), 0);
  EXPECT_EQ(game.manager->appOpenAdStatus, game::AdStatus::None);
}

TEST(AdsOverLocalNetwork, OnTheRealTimeClockCallbacksArriveWhileTheGameRuns) {
  // The window's clock: the worker delivers whenever things are due, racing the frames.
  LocalAdsGame game(Values{{"ads.fill", "always"}, {"ads.init_latency", "0.01"}, {"ads.latency", "0.01"},
                           {"ads.latency_jitter", "0"}, {"ads.show_latency", "0.005"}, {"ads.ad_seconds", "0.05"},
                           {"ads.rewarded.late_reward_rate", "0.5"}},
                    platform::LocalAdNetworkConfig::Clock::RealTime);
  // Frames run as fast as they can while the worker delivers on its own clock. One time limit
  // for the whole test (it takes well under a second): a network that stops delivering
  // fails it within seconds rather than hanging the run.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  const auto stepUntil = [&](const std::function<bool()>& done) {
    while (!done() && std::chrono::steady_clock::now() < limit) {
      game.engine.Step(1.0 / 60);
      std::this_thread::yield();
    }
    // Asked once more, so a condition met by the last step counts even if the limit has passed.
    return done();
  };
  ASSERT_TRUE(stepUntil([&] { return AdsManager::IsAdsReady(); })) << "the network did not initialise in time";
  AdsManager::ShowBanner(true);
  int rewards = 0;
  const auto mainThread = std::this_thread::get_id();
  bool onMain = true;
  for (int round = 0; round < 10; ++round) {
    // Ready at the network at once; ready for the manager once its loaded callback came over.
    ASSERT_TRUE(stepUntil([&] {
      return game.adapter->IsRewardedAdReady() && game.manager->RewardedAdStatus == game::AdStatus::None;
    })) << "round " << round;
    ASSERT_TRUE(AdsManager::ShowRewardedAd([&] {
      ++rewards;
      onMain = onMain && std::this_thread::get_id() == mainThread;
    }));
    const size_t closes = static_cast<size_t>(round) + 1;
    // The reward can come before or after the close, so the wait is for both: round 0 needs one of
    // each, round 9 ten.
    ASSERT_TRUE(stepUntil([&] { return game.TimesOf("Rewarded ad dismissed").size() == closes && rewards == round + 1; }))
        << "round " << round;
  }
  EXPECT_EQ(rewards, 10);
  EXPECT_TRUE(onMain);
}
