/*
 * Plays whole ad sessions against the local ad network and compares what its subscribers hear with
 * expected lines, error codes and times. Apart from one real-time test that waits on a condition
 * variable, time moves when a test advances the network's clock or runs engine frames, so delivery
 * can be checked to the millisecond. A Recorder subscribes for the ad kinds before Initialize is
 * called, turns notifications into stamped text and counts those that came from other threads. It
 * is declared after its network, so it unsubscribes while the network still exists.
 */
#include "platform/local/local_ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "platform/system/settings.h"

using platform::AdKind;
using platform::LocalAdNetwork;
using platform::LocalAdNetworkConfig;

namespace {

// Writes down every notification of the network, with the network's clock, and whether it
// came from another thread than the test's.
class Recorder {
 public:
  // The thread that builds the recorder counts as the main one, so it has to be built on the
  // test's thread. The handlers capture this, so the recorder must stay where it is until the
  // destructor has unsubscribed them.
  explicit Recorder(LocalAdNetwork& network) : network_(network), main_(std::this_thread::get_id()) {
    ids_.push_back(network.SubscribeInitialized([this] { Add("initialised"); }));
    for (int i = 0; i < platform::kAdKindCount; ++i) {
      const auto kind = static_cast<AdKind>(i);
      // The handlers capture the name by value, because k lives for one pass of the loop while
      // they run much later.
      const std::string k(platform::AdKindName(kind));
      platform::AdServiceHandlers h;
      h.loaded = [this, k](const std::string& unit) { Add(k + " loaded " + unit); };
      h.loadFailed = [this, k](const std::string& unit, const platform::AdServiceError& e) {
        Add(k + " load failed " + unit + " " + std::to_string(e.code));
      };
      h.displayed = [this, k](const std::string& unit) { Add(k + " displayed " + unit); };
      h.displayFailed = [this, k](const std::string& unit, const platform::AdServiceError& e) {
        Add(k + " display failed " + unit + " " + std::to_string(e.code));
      };
      h.hidden = [this, k](const std::string& unit) { Add(k + " hidden " + unit); };
      h.rewardReceived = [this, k](const std::string& unit, const platform::AdServiceReward& r) {
        Add(k + " reward " + unit + " " + r.label + " " + std::to_string(r.amount));
      };
      // Does not go through Add: the impression and its line are stored under one lock, so a
      // reader never finds one without the other's turn having come, and Add would lock the same
      // non-recursive mutex a second time.
      h.revenuePaid = [this, k](const std::string& unit, const platform::AdServiceImpression& imp) {
        {
          std::lock_guard lock(mutex_);
          impressions_.push_back(imp);
          lines_.push_back(Stamp() + k + " revenue " + unit + " " + imp.networkName + " " + imp.placement);
          // The comparison adds 1 for a foreign thread and 0 for the test's own.
          offMain_ += std::this_thread::get_id() != main_;
        }
        // Notified after the lock is released, so a woken WaitFor can take the mutex at once.
        added_.notify_all();
      };
      ids_.push_back(network.Subscribe(kind, h));
    }
  }
  // The body runs before the members are destroyed, so a notification that arrives while the ids
  // are being given back still finds the mutex and the vectors alive.
  ~Recorder() {
    for (int id : ids_) network_.Unsubscribe(id);
  }

  // Returns a copy made under the lock, so a test can walk it while the worker thread goes on
  // adding lines.
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<platform::AdServiceImpression> impressions() const {
    std::lock_guard lock(mutex_);
    return impressions_;
  }
  // Matches the end of a line, which skips the time stamp: "banner loaded b" finds "2000 banner
  // loaded b". It goes through lines() and so must not be called with mutex_ held.
  bool Has(const std::string& suffix) const {
    for (const auto& line : lines())
      if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
        return true;
    return false;
  }
  // Counts the notifications that came on the test's thread, as the total less the foreign ones.
  // It is 0 as well when nothing was heard, so a test has to check the lines too.
  int onMain() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(lines_.size()) - offMain_;
  }
  // Until a notification ending in `suffix` has come, on the real-time clock. The time limit
  // only keeps a network that never delivers from hanging the run; reaching it fails.
  bool WaitFor(const std::string& suffix) {
    std::unique_lock lock(mutex_);
    // Searches from the first line, so a notification that came before the call counts as heard.
    // It runs with mutex_ held and therefore reads lines_ directly, where Has would lock again.
    const auto heard = [&] {
      return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) { return line.ends_with(suffix); });
    };
    if (added_.wait_for(lock, std::chrono::seconds(60), heard)) return true;
    // ADD_FAILURE marks the test as failed without leaving it. The false returned next lets the
    // caller's ASSERT_TRUE stop there.
    ADD_FAILURE() << "never heard \"" << suffix << "\"";
    return false;
  }

 private:
  // The stamp is taken under the lock, so the order of lines_ is also the order in which their
  // times were read. The network has to be able to answer Now from inside its own callback.
  void Add(const std::string& what) {
    {
      std::lock_guard lock(mutex_);
      lines_.push_back(Stamp() + what);
      offMain_ += std::this_thread::get_id() != main_;
    }
    added_.notify_all();
  }
  // Adding 0.5 before the cast rounds to the nearest millisecond. Sums of 1/60 carry tiny errors,
  // and a clock at 0.4999999999 would otherwise be cut to "499" instead of the "500" the tests
  // expect.
  std::string Stamp() const {
    // Whole milliseconds of the network's clock: the frames clock makes them exact.
    return std::to_string(static_cast<long long>(network_.Now() * 1000 + 0.5)) + " ";
  }

  LocalAdNetwork& network_;
  std::thread::id main_;
  // Guards lines_, impressions_ and offMain_. It is mutable so that the const readers can lock it.
  mutable std::mutex mutex_;
  std::condition_variable added_;
  std::vector<std::string> lines_;
  std::vector<platform::AdServiceImpression> impressions_;
  int offMain_ = 0;
  // Touched only by the constructor and the destructor, so it needs no lock.
  std::vector<int> ids_;
};

// A configuration that leaves nothing to chance, with no jitter and a certain fill, so that times
// can be added up by hand: a load asked at 1.0 s is answered at 2.0 s, and an ad shown at 2.5 s is
// displayed at 2.75 s and ends at 7.75 s.
LocalAdNetworkConfig Quick(LocalAdNetworkConfig::Clock clock = LocalAdNetworkConfig::Clock::Frames) {
  LocalAdNetworkConfig c;
  c.clock = clock;
  c.initLatency = 0.5;
  c.loadLatency = 1.0;
  c.loadJitter = 0;
  c.showLatency = 0.25;
  c.adSeconds = 5;
  c.lateRewardRate = 0;
  c.AlwaysFill();
  return c;
}

// Advances the frames clock in 1/60 s steps up to `seconds`.
void RunTo(LocalAdNetwork& network, double& clock, double seconds) {
  // The target is a point in time, not a duration, and a target already reached takes no step. The
  // 1e-9 absorbs rounding in the summed steps: without it a clock a hair below 1.0 after 60 steps
  // would take a 61st and shift every later time by a frame.
  while (clock + 1e-9 < seconds) {
    clock += 1.0 / 60;
    network.AdvanceTo(clock);
  }
}

// Collects log lines while it lives. The log holds a callback that captures this, so the
// destructor must remove it before the vector goes.
struct Sink {
  Sink() {
    id = platform::log::AddSink([this](platform::log::Level, std::string_view text) {
      std::lock_guard lock(mutex);
      // Stores an owned string, since a string_view does not keep its text alive after the call.
      lines.emplace_back(text);
    });
  }
  ~Sink() { platform::log::RemoveSink(id); }
  std::vector<std::string> all() {
    std::lock_guard lock(mutex);
    return lines;
  }
  int id;
  std::mutex mutex;
  std::vector<std::string> lines;
};

// A component that notes every pause and resume of the app.
class PauseWatcher : public platform::Component {
 public:
  // Keeps the changes in order, so a repeated pause would show as an extra entry instead of being
  // lost.
  void OnApplicationPause(bool paused) override { changes.push_back(paused); }
  std::vector<bool> changes;
};

}  // namespace

TEST(LocalAdNetwork, InitialisesAfterItsLatencyOnTheWorkerThread) {
  LocalAdNetwork network(Quick());
  Recorder rec(network);
  network.Initialize();
  double clock = 0;
  // Stops three frames short of the 0.5 s latency. The next call goes three frames past it, and
  // the stamp of 500 pins the moment itself.
  RunTo(network, clock, 0.45);
  EXPECT_FALSE(network.IsInitialized());
  RunTo(network, clock, 0.55);
  EXPECT_TRUE(network.IsInitialized());
  EXPECT_EQ(rec.lines(), std::vector<std::string>{"500 initialised"});
  // The test's thread moves the clock, yet the notification has to come from the network's own
  // thread.
  EXPECT_EQ(rec.onMain(), 0);
}

TEST(LocalAdNetwork, AFilledRewardedAdLoadsShowsPaysRewardsAndCloses) {
  LocalAdNetwork network(Quick());
  Recorder rec(network);
  network.Initialize();
  double clock = 0;
  RunTo(network, clock, 1);
  network.Load(AdKind::Rewarded, "rw-unit");
  EXPECT_FALSE(network.IsReady(AdKind::Rewarded, "rw-unit"));
  RunTo(network, clock, 2.5);
  EXPECT_TRUE(network.IsReady(AdKind::Rewarded, "rw-unit"));
  network.Show(AdKind::Rewarded, "rw-unit", "");
  EXPECT_FALSE(network.IsReady(AdKind::Rewarded, "rw-unit")) << "an ad shows once";
  RunTo(network, clock, 3);
  // ASSERT rather than EXPECT, as the next lines dereference the optional.
  ASSERT_TRUE(network.CurrentAd().has_value());
  EXPECT_EQ(network.CurrentAd()->kind, AdKind::Rewarded);
  // The ad was displayed at 2.75 s, so at 3.0 s a quarter of its 5 seconds has gone by: 5 - 0.25 =
  // 4.75.
  EXPECT_NEAR(network.CurrentAd()->secondsLeft, 4.75, 1e-6);
  EXPECT_TRUE(network.wantsPause());
  RunTo(network, clock, 9);
  EXPECT_FALSE(network.CurrentAd().has_value());
  EXPECT_FALSE(network.wantsPause());

  const auto lines = rec.lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "500 initialised");
  EXPECT_EQ(lines[1], "2000 rewarded loaded rw-unit");
  EXPECT_EQ(lines[2], "2750 rewarded displayed rw-unit");
  // Compares the first 26 characters, which end inside the unit's name. The network name further
  // on is not fixed here and is only checked for being non-empty.
  EXPECT_EQ(lines[3].substr(0, 26), "2750 rewarded revenue rw-u");
  // The reward and the closing share the time 2750 + 5000 = 7750, and the reward has to come
  // first.
  EXPECT_EQ(lines[4], "7750 rewarded reward rw-unit reward 1");
  EXPECT_EQ(lines[5], "7750 rewarded hidden rw-unit");
  const auto impressions = rec.impressions();
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_FALSE(impressions[0].networkName.empty());
  EXPECT_EQ(impressions[0].adFormat, "REWARDED");
  EXPECT_EQ(impressions[0].placement, "rewarded");
  // The config's kinds are indexed by the integer value of AdKind, so the 3 must stay the index of
  // Rewarded for this to be the right range.
  EXPECT_GE(impressions[0].revenue, network.config().kinds[3].revenueMin);
  EXPECT_LE(impressions[0].revenue, network.config().kinds[3].revenueMax);
  EXPECT_EQ(rec.onMain(), 0);
}

TEST(LocalAdNetwork, FailureModesChosenBySettings) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    AdKind kind;
    std::string expected;  // the line after "initialised", without its time
  };
  // The expected text is searched for anywhere in a line, so "always fails", which names no code,
  // accepts whichever code comes. The early-close case sets its rates one by one because
  // "ads.fill" set to "always" would force the early-close rate to 0.
  const std::vector<Case> cases = {
      {"never fill", {{"ads.fill", "never"}}, AdKind::Interstitial, "interstitial load failed u 204"},
      {"always fails", {{"ads.interstitial.failure_rate", "1"}}, AdKind::Interstitial, "interstitial load failed u"},
      {"display fails", {{"ads.fill_rate", "1"}, {"ads.failure_rate", "0"}, {"ads.display_failure_rate", "1"}},
       AdKind::Rewarded, "rewarded display failed u -4205"},
      {"closed early",
       {{"ads.fill", "random"}, {"ads.fill_rate", "1"}, {"ads.failure_rate", "0"}, {"ads.display_failure_rate", "0"},
        {"ads.rewarded.early_close_rate", "1"}},
       AdKind::Rewarded, "rewarded hidden u"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Settings settings;
    // Without jitter the fixed times below are enough: load at 1.1 s, show at 3 s, look at the
    // result at 10 s.
    settings.Set("ads.latency_jitter", "0");
    for (const auto& [k, v] : c.settings) settings.Set(k, v);
    LocalAdNetwork network(LocalAdNetworkConfig::FromSettings(settings, LocalAdNetworkConfig::Clock::Frames));
    Recorder rec(network);
    network.Initialize();
    double clock = 0;
    RunTo(network, clock, 1.1);
    network.Load(c.kind, "u");
    RunTo(network, clock, 3);
    // In the cases where the load fails there is nothing to show, and showing anyway would only
    // add a display failure to the lines.
    if (network.IsReady(c.kind, "u")) network.Show(c.kind, "u", "");
    RunTo(network, clock, 10);
    bool found = false;
    for (const auto& line : rec.lines()) found = found || line.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.expected;
    // The leading space and the unit keep the kind's name "rewarded" from matching. None of these
    // cases may pay a reward, the ad closed early included.
    for (const auto& line : rec.lines()) EXPECT_EQ(line.find(" reward u"), std::string::npos) << line;
  }
}

TEST(LocalAdNetwork, ShowWithoutAReadyAdFailsToDisplay) {
  LocalAdNetwork network(Quick());
  Recorder rec(network);
  network.Initialize();
  double clock = 0;
  RunTo(network, clock, 1);
  // Nothing was loaded for this unit. Show returns no result, so the failure is looked for among
  // the notifications, with its code at the end of the line.
  network.Show(AdKind::Interstitial, "none", "");
  RunTo(network, clock, 2);
  EXPECT_TRUE(rec.Has("interstitial display failed none -23"));
}

TEST(LocalAdNetwork, ASeedReplaysTheSameAdsCallbackForCallback) {
  // Plays 40 rounds of 2 seconds, 80 seconds in all, and makes its decisions from the network's
  // state alone. Two runs with one seed therefore make the same calls at the same times.
  const auto run = [](uint64_t seed) {
    LocalAdNetworkConfig c;  // the default rates: fills, failures, early closes and all
    c.seed = seed;
    c.initLatency = 0.5;
    LocalAdNetwork network(c);
    Recorder rec(network);
    // A little client: keeps one ad of each kind loaded, shows whatever is ready.
    std::atomic<int> reloads{0};
    platform::AdServiceHandlers h;
    h.loadFailed = [&](const std::string&, const platform::AdServiceError&) { ++reloads; };
    const int sub = network.Subscribe(AdKind::Rewarded, h);
    network.Initialize();
    network.CreateBanner("banner", platform::BannerPosition::BottomCenter);
    network.ShowBanner("banner");
    double clock = 0;
    for (int round = 0; round < 40; ++round) {
      // The target is worked out before the call, so it stays put while RunTo moves clock through
      // the reference.
      RunTo(network, clock, clock + 2);
      for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        const std::string unit(platform::AdKindName(kind));
        if (network.IsReady(kind, unit)) {
          if (!network.CurrentAd()) network.Show(kind, unit, "");
        } else {
          // Asks again in each round in which no ad is ready, whether the last load failed or is
          // still under way.
          network.Load(kind, unit);
        }
      }
    }
    network.Unsubscribe(sub);
    return rec.lines();
  };
  const auto first = run(7);
  const auto second = run(7);
  const auto other = run(8);
  // Guards against an empty success: two runs that heard nothing would be equal as well.
  EXPECT_GT(first.size(), 40u);
  // The lines carry their times, so this compares order, content and timing together.
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

TEST(LocalAdNetwork, PausesTheAppWhileAFullScreenAdShows) {
  platform::Engine engine;
  // Added before any ad shows, so the watcher sees the first pause.
  auto* watcher = engine.CreateObject("Watcher")->AddComponent<PauseWatcher>();
  platform::Settings settings;
  settings.Set("ads.fill", "always");
  settings.Set("ads.init_latency", "0.5");
  settings.Set("ads.latency", "1");
  settings.Set("ads.latency_jitter", "0");
  auto installed = LocalAdNetwork::Install(engine, settings, LocalAdNetworkConfig::Clock::Frames);
  ASSERT_EQ(engine.Get<platform::AdMediationService>(), installed.get());
  ASSERT_EQ(engine.Get<platform::AdOverlay>(), installed.get());
  LocalAdNetwork& network = *installed;
  network.Initialize();
  // 60 frames are one second, past the 0.5 s start. The 90 after the load are 1.5 s, past its
  // latency of 1 s. Show latency and ad length are left at their defaults, which have to fit into
  // the 30 and 360 frames that follow.
  engine.RunFrames(60);
  network.Load(AdKind::Interstitial, "i");
  engine.RunFrames(90);
  ASSERT_TRUE(network.IsReady(AdKind::Interstitial, "i"));
  network.Show(AdKind::Interstitial, "i", "");
  engine.RunFrames(30);
  EXPECT_TRUE(engine.applicationPaused());
  EXPECT_EQ(watcher->changes, std::vector<bool>{true});
  engine.RunFrames(6 * 60);
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_EQ(watcher->changes, (std::vector<bool>{true, false}));
}

TEST(LocalAdNetwork, BannerLoadsByItselfAndPaysWhenShown) {
  LocalAdNetwork network(Quick());
  Recorder rec(network);
  network.Initialize();
  double clock = 0;
  RunTo(network, clock, 1);
  // No Load follows: the banner asks for its own ad, which is due one latency later, at 2.0 s.
  network.CreateBanner("b", platform::BannerPosition::TopCenter);
  network.SetBannerBackgroundColor("b", platform::AdColor{0, 0, 0, 0});
  RunTo(network, clock, 2.1);
  EXPECT_TRUE(rec.Has("banner loaded b"));
  EXPECT_TRUE(rec.impressions().empty()) << "hidden: no impression";
  network.ShowBanner("b");
  RunTo(network, clock, 2.2);
  ASSERT_EQ(rec.impressions().size(), 1u);
  EXPECT_EQ(rec.impressions()[0].adFormat, "BANNER");
  ASSERT_TRUE(network.Banner().has_value());
  EXPECT_TRUE(network.Banner()->visible);
  EXPECT_EQ(network.Banner()->position, platform::BannerPosition::TopCenter);
  // Both calls come at the same clock time, so the banner returns with the ad that has already
  // been paid for.
  network.HideBanner("b");
  network.ShowBanner("b");
  RunTo(network, clock, 2.3);
  EXPECT_EQ(rec.impressions().size(), 1u) << "the same ad shown again is no new impression";
  RunTo(network, clock, 33.5);  // refreshed once while shown
  EXPECT_EQ(rec.impressions().size(), 2u);
}

TEST(LocalAdNetwork, UnsubscribedHandlersNeverRunAgain) {
  LocalAdNetwork network(Quick());
  std::atomic<int> calls{0};
  const int id = network.SubscribeInitialized([&] { ++calls; });
  // Unsubscribed before Initialize, so no notification is under way. IsInitialized below shows
  // that the event itself did happen.
  network.Unsubscribe(id);
  network.Initialize();
  double clock = 0;
  RunTo(network, clock, 1);
  EXPECT_TRUE(network.IsInitialized());
  EXPECT_EQ(calls.load(), 0);
}

TEST(LocalAdNetwork, RealTimeClockDeliversOnItsOwnAndThePlayerMayCloseEarly) {
  LocalAdNetworkConfig c = Quick(LocalAdNetworkConfig::Clock::RealTime);
  // Short latencies keep the real waiting brief, while 30 seconds of ad cannot run out by
  // themselves before the test closes it. Asking for more than 20 seconds left allows a slow
  // machine 10 seconds.
  c.initLatency = 0.02;
  c.loadLatency = 0.02;
  c.showLatency = 0.01;
  c.adSeconds = 30;
  LocalAdNetwork network(c);
  Recorder rec(network);
  network.Initialize();
  ASSERT_TRUE(rec.WaitFor("initialised"));
  // Holds only if the network changes its state before it notifies, and the checks after the later
  // waits lean on the same order.
  EXPECT_TRUE(network.IsInitialized());
  network.Load(AdKind::Rewarded, "r");
  ASSERT_TRUE(rec.WaitFor("rewarded loaded r"));
  EXPECT_TRUE(network.IsReady(AdKind::Rewarded, "r"));
  network.Show(AdKind::Rewarded, "r", "");
  ASSERT_TRUE(rec.WaitFor("rewarded displayed r"));
  ASSERT_TRUE(network.CurrentAd().has_value());
  EXPECT_GT(network.CurrentAd()->secondsLeft, 20);
  network.CloseCurrentAd();
  ASSERT_TRUE(rec.WaitFor("rewarded hidden r"));
  EXPECT_FALSE(network.CurrentAd().has_value());
  for (const auto& line : rec.lines()) EXPECT_EQ(line.find("reward r"), std::string::npos) << line;
  EXPECT_EQ(rec.onMain(), 0);
}

TEST(LocalAdNetwork, SettingsAreReadClampedAndTheKeyIsNeverLoggedInFull) {
  platform::Settings settings;
  settings.Set("ads.seed", "42");
  settings.Set("ads.latency", "3");
  settings.Set("ads.ad_seconds", "7");
  settings.Set("ads.fill_rate", "0.5");
  settings.Set("ads.banner.fill_rate", "0.25");
  settings.Set("ads.rewarded.early_close_rate", "1.5");
  // Has to exist before the settings are read, as the warning about the rate of 1.5 is logged
  // during that call.
  Sink sink;
  auto c = LocalAdNetworkConfig::FromSettings(settings, LocalAdNetworkConfig::Clock::Frames);
  EXPECT_EQ(c.seed, 42u);
  EXPECT_EQ(c.loadLatency, 3);
  EXPECT_EQ(c.adSeconds, 7);
  // The general rate reaches a kind that has no rate of its own, while the banner's own 0.25 wins
  // over it.
  EXPECT_EQ(c.kinds[static_cast<int>(AdKind::Interstitial)].fillRate, 0.5);
  EXPECT_EQ(c.kinds[static_cast<int>(AdKind::Banner)].fillRate, 0.25);
  EXPECT_EQ(c.earlyCloseRate, 1.0);
  bool warned = false;
  for (const auto& line : sink.all()) warned = warned || line.find("ads.rewarded.early_close_rate") != std::string::npos;
  EXPECT_TRUE(warned);

  // The 0.5, 0.25 and 1.5 are still in the settings, so this shows that "always" overrules them.
  settings.Set("ads.fill", "always");
  c = LocalAdNetworkConfig::FromSettings(settings, LocalAdNetworkConfig::Clock::Frames);
  for (const auto& k : c.kinds) EXPECT_EQ(k.fillRate, 1.0);
  EXPECT_EQ(c.earlyCloseRate, 0.0);

  LocalAdNetwork network(c);
  network.SetSdkKey("SECRETKEY-0123456789-abcd");
  network.SetHasUserConsent(false);
  network.Initialize();
  // An optional keeps a refusal apart from a question never answered, so false must not come back
  // as empty.
  EXPECT_EQ(network.consent(), std::optional<bool>(false));
  bool masked = false;
  for (const auto& line : sink.all()) {
    EXPECT_EQ(line.find("SECRETKEY"), std::string::npos) << line;
    masked = masked || line.find("****abcd") != std::string::npos;
  }
  EXPECT_TRUE(masked);
}

// Eight characters or fewer are hidden completely, and the last four show from nine on. The
// asterisks are four at either length, so they do not give the length away.
TEST(MaskedId, ShowsAtMostTheLastFourOfALongValue) {
  EXPECT_EQ(platform::MaskedId(""), "(empty)");
  EXPECT_EQ(platform::MaskedId("short"), "****");
  EXPECT_EQ(platform::MaskedId("12345678"), "****");
  EXPECT_EQ(platform::MaskedId("123456789"), "****6789");
}

TEST(LocalAdNetwork, TearingDownTheSceneShutsTheNetworkDown) {
  // On the frames clock "nothing came" is exact: moving the clock past the latency
  // delivers whatever is due before AdvanceTo returns.
  const LocalAdNetworkConfig c = Quick();
  // Declared outside the engine's scope, so the network outlives the scene and can still be asked
  // to move its clock.
  auto network = std::make_shared<LocalAdNetwork>(c);
  LocalAdNetwork untouched(c);  // the same network with no scene: shows the clock would deliver
  std::atomic<int> calls{0};
  std::atomic<int> untouchedCalls{0};
  network->SubscribeInitialized([&] { ++calls; });
  untouched.SubscribeInitialized([&] { ++untouchedCalls; });
  {
    platform::Engine engine;
    network->Attach(engine);
    network->Initialize();
  }  // the scene goes before the service reports anything
  untouched.Initialize();
  // Ten times the 0.5 s latency is 5 s, far past the moment an initialisation still pending would
  // be reported.
  network->AdvanceTo(10 * c.initLatency);
  untouched.AdvanceTo(10 * c.initLatency);
  EXPECT_EQ(untouchedCalls.load(), 1);
  EXPECT_TRUE(untouched.IsInitialized());
  EXPECT_EQ(calls.load(), 0);
  EXPECT_FALSE(network->IsInitialized());
}
