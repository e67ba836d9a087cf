/*
 * Drives the ad manager against a scripted ad service, whose callbacks each test fires by hand in
 * the order it wants. A test brings the manager up, fires a callback and then steps the engine,
 * because the manager handles callbacks on the main thread during a frame; a result read before
 * that step would still be the old one. Game time moves with the steps alone, so waits of up to 64
 * seconds run quickly and can be measured closely. Results are read from the manager's statuses,
 * the calls recorded by the service, the log, and the analytics and partner events. Remote values
 * have to be changed before initialisation, which copies them into the manager.
 */
#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "services/ad_controller.h"
#include "tests/support/ads_fixture.h"

using game::AdsManager;
using game::AdStatus;
using platform::AdKind;
using platform::log::Level;

namespace {

// Hears "OnRewardedAdNotAvailable" and keeps what came with it.
class NotAvailableListener : public platform::Component {
 public:
  // Two things are needed to hear a notification: a handler under its name on this component, and
  // an entry as observer at the notification centre. The listener has to be created before the
  // request that it should hear.
  void Awake() override {
    OnMessageOf<game::Notification>(AdsManager::OnRewardedAdNotAvailable, [this](const game::Notification& n) {
      ++heard;
      data = n.data;
    });
    game::NotificationCenter::DefaultCenter()->AddObserver(this, AdsManager::OnRewardedAdNotAvailable);
  }
  int heard = 0;
  // Holds what came with the latest notification; an earlier one is overwritten.
  std::any data;
};

class AdsManagerTest : public testsupport::ScriptedAdsFixture {
 protected:
  // Loads both full-screen kinds (the scripted service says loaded and ready).
  void LoadBoth() {
    // Both callbacks are fired before a single frame, which handles the two together. Afterwards
    // both statuses are None, the state in which a show is accepted.
    service->FireLoaded(AdKind::Interstitial, kInter);
    service->FireLoaded(AdKind::Rewarded, kRewarded);
    engine.Step(1.0 / 60);
  }
  // The ad unit is left out of the text, so loads of a kind are counted whatever their unit.
  int Loads(const char* kind) const { return service->Count(std::string("Load ") + kind); }
};

}  // namespace

TEST(AdsManagerRetry, DelayDoublesFromTwoAndStopsAtSixtyFour) {
  // The delay is two to the power of the attempt, with the exponent held at the second argument:
  // attempt 5 gives 32, attempt 6 gives 64, and attempts 7 and 8 stay at 64.
  const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64, 64};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(AdsManager::RetryDelay(static_cast<int>(i) + 1, 6), expected[i]) << "attempt " << i + 1;
  // The limit applies to the exponent and not to the seconds: attempt 3 with limit 2 gives two
  // squared, 4, where an unlimited one would give 8.
  EXPECT_EQ(AdsManager::RetryDelay(3, 2), 4);
}

TEST_F(AdsManagerTest, StartUpInitialisesTheServiceAndAsksForBothKinds) {
  Initialise();
  EXPECT_TRUE(AdsManager::IsAdsReady());
  EXPECT_TRUE(manager->isLoading);
  // Nobody has asked for an ad yet: both first loads follow from initialisation itself.
  EXPECT_EQ(Loads("rewarded"), 1);
  EXPECT_EQ(Loads("interstitial"), 1);
  EXPECT_EQ(manager->InterstitialAdStatus, AdStatus::Loading);
  EXPECT_EQ(manager->RewardedAdStatus, AdStatus::Loading);
  EXPECT_EQ(manager->interstitialAdsCountdown, 50);  // the remote value, not the built-in 25
  // Only the banner's set-up, which the adapter makes as the service reports initialisation,
  // comes from the service's own thread; every other call is made on the main thread.
  EXPECT_EQ(service->callsOffMain(), 2);
  EXPECT_TRUE(logs.Contains("AdsManager LoadInterAd"));
  EXPECT_TRUE(logs.Contains("AdsManager LoadRewardedAd"));
}

TEST_F(AdsManagerTest, ReadyIsPostedAfterInitialisationAndAgainAfterTheTimeOut) {
  struct ReadyListener : platform::Component {
    void Awake() override {
      OnMessageOf<game::Notification>(AdsManager::OnAdsManagerReadyEvent, [this](const game::Notification&) { ++heard; });
      game::NotificationCenter::DefaultCenter()->AddObserver(this, AdsManager::OnAdsManagerReadyEvent);
    }
    int heard = 0;
  };
  // The listener is created before Initialise, or the first notification would pass unheard.
  auto* listener = engine.CreateObject("Listener")->AddComponent<ReadyListener>();
  Initialise();
  EXPECT_EQ(listener->heard, 1);
  // The second notification comes although the service has long reported in, so whatever listens
  // to this event must bear hearing it twice.
  RunSeconds(2.1);
  EXPECT_EQ(listener->heard, 2);
}

TEST_F(AdsManagerTest, FailedLoadsBackOffTwoToSixtyFourAndASuccessResetsTheCount) {
  Initialise();
  const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
  for (size_t i = 0; i < expected.size(); ++i) {
    // The count is taken before the failure is fired, so a retry that came too early would also be
    // noticed, through its time.
    const int before = Loads("interstitial");
    service->FireLoadFailed(AdKind::Interstitial, kInter, 204, "No fill", "all networks passed");
    engine.Step(1.0 / 60);
    // The failure event is recorded in the frame that handles the callback, which is when the wait
    // begins.
    const double failedAt = analytics->Named("ad_inter_load_fail").back().time;
    EXPECT_EQ(manager->InterstitialAdStatus, AdStatus::Loading) << "the status stays Loading while it waits";
    // The limit is 4200 frames, or 70 seconds, enough for the longest wait of 64.
    ASSERT_TRUE(engine.RunUntil([&] { return Loads("interstitial") > before; }, 70 * 60));
    const double retriedAt = service->TimesOf("Load interstitial").back();
    EXPECT_NEAR(retriedAt - failedAt, expected[i], 1e-6) << "retry " << i + 1;
  }
  // The count goes on past the limit: the seventh failure waits 64 seconds like the sixth, but the
  // attempt number is 7.
  EXPECT_EQ(manager->interstitialRetryAttempt, 7);

  service->FireLoaded(AdKind::Interstitial, kInter);
  engine.Step(1.0 / 60);
  EXPECT_EQ(manager->interstitialRetryAttempt, 0);
  EXPECT_EQ(manager->InterstitialAdStatus, AdStatus::None);

  // The next failure starts again at 2 seconds.
  service->SetReady(AdKind::Interstitial, kInter, false);
  manager->LoadInterAd();
  service->FireLoadFailed(AdKind::Interstitial, kInter, -1009, "Network error", "offline");
  engine.Step(1.0 / 60);
  const double failedAt = analytics->Named("ad_inter_load_fail").back().time;
  const int before = Loads("interstitial");
  ASSERT_TRUE(engine.RunUntil([&] { return Loads("interstitial") > before; }, 10 * 60));
  // The count went from 0 to 1, so the wait is 2 seconds again and not a further 64.
  EXPECT_NEAR(service->TimesOf("Load interstitial").back() - failedAt, 2, 1e-6);
}

TEST_F(AdsManagerTest, RewardedLoadsBackOffLikeInterstitials) {
  Initialise();
  // Three steps are enough to show the doubling here. The rewarded failures are found under an
  // event name of their own.
  for (double expected : {2.0, 4.0, 8.0}) {
    const int before = Loads("rewarded");
    service->FireLoadFailed(AdKind::Rewarded, kRewarded, 204, "No fill", "");
    engine.Step(1.0 / 60);
    const double failedAt = analytics->Named("ads_reward_load_fail").back().time;
    ASSERT_TRUE(engine.RunUntil([&] { return Loads("rewarded") > before; }, 70 * 60));
    EXPECT_NEAR(service->TimesOf("Load rewarded").back() - failedAt, expected, 1e-6);
  }
}

TEST_F(AdsManagerTest, ALoadAskedWhileAnAdIsReadyLeavesTheStatusFree) {
  Initialise();
  LoadBoth();
  const int before = Loads("interstitial");
  // With an ad ready there is nothing to load and so no callback to come. If these calls set the
  // status to Loading, nothing would set it back, and the ready ad would be refused from then on.
  manager->LoadInterAd();
  manager->LoadRewardedAd();
  EXPECT_EQ(Loads("interstitial"), before) << "nothing to load";
  EXPECT_EQ(manager->InterstitialAdStatus, AdStatus::None);
  EXPECT_EQ(manager->RewardedAdStatus, AdStatus::None);
  RunSeconds(51);  // past the gap set at initialisation
  // The show proves the point of the statuses above: a request is refused while the status is
  // Loading.
  EXPECT_TRUE(AdsManager::ShowInterAd());
  engine.Step(1.0 / 60);
  EXPECT_EQ(service->Count("Show interstitial"), 1);
}

TEST_F(AdsManagerTest, RewardedNotAvailableWhileLoadingStartsNoSecondLoad) {
  auto* listener = engine.CreateObject("Listener")->AddComponent<NotAvailableListener>();
  Initialise();  // the rewarded load is in flight
  int granted = 0;
  // The start-up load has not been answered, so the request is refused; its action is not run, but
  // handed on through the notification.
  EXPECT_FALSE(AdsManager::ShowRewardedAd([&] { ++granted; }));
  EXPECT_EQ(listener->heard, 1);
  ASSERT_TRUE(listener->data.has_value());
  // The cast names the exact type stored in the notification. An action sent as a plain lambda
  // would throw here, so the stored type is part of the contract with listeners.
  auto action = std::any_cast<std::function<void()>>(listener->data);
  action();
  EXPECT_EQ(granted, 1) << "the notification carries the action that was not served";
  // This one is the start-up load. A refused request must not start another while that is still in
  // flight.
  EXPECT_EQ(Loads("rewarded"), 1);
  // The attempt is reported to the partner even though no ad was shown.
  EXPECT_EQ(Partner("af_rewarded_call_show"), 1);
}

TEST_F(AdsManagerTest, RewardedNotAvailableWithNothingReadyStartsALoad) {
  auto* listener = engine.CreateObject("Listener")->AddComponent<NotAvailableListener>();
  Initialise();
  service->FireLoaded(AdKind::Rewarded, kRewarded);
  engine.Step(1.0 / 60);
  // The status is None after the load, yet the service no longer has an ad. The manager has to ask
  // the service and cannot go by its own status alone.
  service->SetReady(AdKind::Rewarded, kRewarded, false);  // the ad expired
  EXPECT_FALSE(AdsManager::ShowRewardedAd([] {}));
  EXPECT_EQ(listener->heard, 1);
  // One load comes from start-up and the second from the refused request, which makes good the ad
  // that was lost.
  EXPECT_EQ(Loads("rewarded"), 2);
  EXPECT_EQ(manager->RewardedAdStatus, AdStatus::Loading);
}

TEST_F(AdsManagerTest, BeforeInitialisationEveryRewardedRequestIsRefused) {
  auto* listener = engine.CreateObject("Listener")->AddComponent<NotAvailableListener>();
  BuildAds(service);
  engine.Step(1.0 / 60);
  StartAds();  // the service never reports initialisation
  // Three seconds is longer than the time-out after which readiness is announced again in the test
  // above, so passing that time must not open the way for ads.
  RunSeconds(3);
  EXPECT_FALSE(AdsManager::ShowRewardedAd([] {}));
  EXPECT_FALSE(AdsManager::ShowInterAd());
  // Two requests were refused but one notification was heard: a refused interstitial posts none of
  // this kind.
  EXPECT_EQ(listener->heard, 1);
  EXPECT_EQ(service->Count("Load"), 0);
}

// ---------------------------------------------------------------- the reward

namespace {

enum class Cb { Reward, Hidden, DisplayFailed };

struct RewardCase {
  // Becomes the last part of the test's name through CaseName, so names have to be unique and made
  // of letters, digits or underscores.
  const char* name;
  std::vector<Cb> callbacks;  // sent from the service's thread, after "displayed"
  // When false, the callbacks wait together and are handled in one frame, so the order within that
  // frame is what is tested.
  bool framesBetween;         // a frame between the callbacks, or all before the next frame
  int expectedRuns;
};

// Joins the fixture with the parameter, so the test body can use the scripted service and GetParam
// together.
class RewardOrderTest : public AdsManagerTest, public ::testing::WithParamInterface<RewardCase> {};

std::string CaseName(const ::testing::TestParamInfo<RewardCase>& info) { return info.param.name; }

}  // namespace

TEST_P(RewardOrderTest, TheRewardRunsOnceOnTheMainThreadOnALaterFrameOrNever) {
  const RewardCase& c = GetParam();
  Initialise();
  LoadBoth();
  const auto mainThread = std::this_thread::get_id();
  int runs = 0;
  bool onMain = true;
  // Stays at -1 if the action does not run; it is compared further down only in the cases that
  // expect a run.
  double ranAt = -1;
  ASSERT_TRUE(AdsManager::ShowRewardedAd([&] {
    ++runs;
    onMain = onMain && std::this_thread::get_id() == mainThread;
    ranAt = platform::Time().time;
  }));
  engine.Step(1.0 / 60);
  ASSERT_EQ(service->Count("Show rewarded"), 1);
  service->FireDisplayed(AdKind::Rewarded, kRewarded);
  for (Cb cb : c.callbacks) {
    switch (cb) {
      case Cb::Reward: service->FireReward(AdKind::Rewarded, kRewarded); break;
      case Cb::Hidden: service->FireHidden(AdKind::Rewarded, kRewarded); break;
      case Cb::DisplayFailed:
        service->FireDisplayFailed(AdKind::Rewarded, kRewarded, -4205, "failed", "no creative");
        break;
    }
    if (c.framesBetween) engine.Step(1.0 / 60);
  }
  // A full second gives a late action time to run, and also gives a wrong second run time to show
  // itself.
  RunSeconds(1);
  EXPECT_EQ(runs, c.expectedRuns);
  EXPECT_TRUE(onMain);
  if (c.expectedRuns > 0) {
    // The first completion event counts, because the cases with two rewards record more than one.
    // The comparison is strict: an action run inside the reward's own callback would have the same
    // time and fail.
    const double rewardedAt = analytics->Named("ads_reward_complete").front().time;
    EXPECT_GT(ranAt, rewardedAt) << "the action runs on a frame after the reward arrived";
  }
}

// The reward and the close may come in either order, so a close alone cannot discard the action.
// RewardTwiceSpaced sends a second reward after the close, when the action has already run, and
// the count must stay at 1. Without a reward, as in the early closes and the failed display, the
// count stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Orders, RewardOrderTest,
    ::testing::Values(RewardCase{"RewardThenHidden", {Cb::Reward, Cb::Hidden}, false, 1},
                      RewardCase{"HiddenThenReward", {Cb::Hidden, Cb::Reward}, false, 1},
                      RewardCase{"RewardTwice", {Cb::Reward, Cb::Reward, Cb::Hidden}, false, 1},
                      RewardCase{"RewardThenHiddenSpaced", {Cb::Reward, Cb::Hidden}, true, 1},
                      RewardCase{"HiddenThenRewardSpaced", {Cb::Hidden, Cb::Reward}, true, 1},
                      RewardCase{"RewardTwiceSpaced", {Cb::Reward, Cb::Hidden, Cb::Reward}, true, 1},
                      RewardCase{"ClosedEarly", {Cb::Hidden}, false, 0},
                      RewardCase{"ClosedEarlySpaced", {Cb::Hidden}, true, 0},
                      RewardCase{"FailedToDisplay", {Cb::DisplayFailed}, true, 0}),
    CaseName);

TEST_F(AdsManagerTest, AnAdClosedEarlyIsReplacedByTheNextOne) {
  Initialise();
  LoadBoth();
  int first = 0, second = 0;
  ASSERT_TRUE(AdsManager::ShowRewardedAd([&] { ++first; }));
  engine.Step(1.0 / 60);
  service->FireDisplayed(AdKind::Rewarded, kRewarded);
  // The first action is still stored at this point, since a reward may also arrive after the
  // close.
  service->FireHidden(AdKind::Rewarded, kRewarded);  // closed early: no reward
  engine.Step(1.0 / 60);
  service->FireLoaded(AdKind::Rewarded, kRewarded);
  engine.Step(1.0 / 60);
  // The new request puts its action in place of the one left over, so the reward below pays the
  // second and not the first.
  ASSERT_TRUE(AdsManager::ShowRewardedAd([&] { ++second; }));
  engine.Step(1.0 / 60);
  service->FireDisplayed(AdKind::Rewarded, kRewarded);
  service->FireReward(AdKind::Rewarded, kRewarded);
  service->FireHidden(AdKind::Rewarded, kRewarded);
  RunSeconds(0.5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, AnActionThatAsksForAnotherAdKeepsThatAdsReward) {
  Initialise();
  LoadBoth();
  int second = 0;
  // Kept in a variable of its own, so that the outer action can refer to it while it runs.
  std::function<void()> secondAction = [&] { ++second; };
  ASSERT_TRUE(AdsManager::ShowRewardedAd([&] { EXPECT_TRUE(AdsManager::ShowRewardedAd(secondAction)); }));
  engine.Step(1.0 / 60);
  service->FireDisplayed(AdKind::Rewarded, kRewarded);
  // These three callbacks are handled before the first action runs. By then the next ad is loaded,
  // so the request made inside that action is accepted.
  service->FireHidden(AdKind::Rewarded, kRewarded);  // reloads at once
  service->FireLoaded(AdKind::Rewarded, kRewarded);
  service->FireReward(AdKind::Rewarded, kRewarded);  // late: after the close
  RunSeconds(0.2);
  ASSERT_EQ(service->Count("Show rewarded"), 2);
  // The stored action has to be taken out before it is called. If it were cleared afterwards, the
  // clearing would wipe out the action that the first one had just stored.
  ASSERT_TRUE(static_cast<bool>(manager->RewardAdsAction)) << "the second ad's reward waits for its ad";
  service->FireDisplayed(AdKind::Rewarded, kRewarded);
  service->FireReward(AdKind::Rewarded, kRewarded);
  RunSeconds(0.2);
  EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, ARewardedAdRestartsTheCountdownAndBlocksTheAppOpenReturn) {
  Initialise();
  LoadBoth();
  controller->interInterval = -5;
  ASSERT_TRUE(AdsManager::ShowRewardedAd([] {}));
  // Both values are read without a frame in between: they are set by the request itself and not by
  // a later callback. The counter goes from -5 to 60.
  EXPECT_EQ(controller->interInterval, 60);
  EXPECT_EQ(controller->aoaStopTime, testsupport::EngineFixture::kStartSeconds + 10000);
}

// ---------------------------------------------------------------- interstitial gap

TEST_F(AdsManagerTest, AnInterstitialRightAfterARewardedAdIsCappedButReportedShown) {
  // Has to be set before Initialise, which copies the remote value into the manager.
  remote.ads.interstitial_ads_countdown = 10;
  Initialise();
  LoadBoth();
  RunSeconds(11);  // the gap set at initialisation is over
  ASSERT_TRUE(AdsManager::ShowRewardedAd([] {}));
  engine.Step(1.0 / 60);
  service->FireDisplayed(AdKind::Rewarded, kRewarded);
  service->FireReward(AdKind::Rewarded, kRewarded);
  service->FireHidden(AdKind::Rewarded, kRewarded);
  engine.Step(1.0 / 60);
  // The close was handled one frame ago, so about nine of the ten seconds have passed when the
  // interstitial is asked for.
  RunSeconds(9);
  EXPECT_FALSE(manager->CanShowInterstitialAd());
  // True does not mean that an ad appeared: a request held back by the gap returns true as well.
  // The service's count of shows tells the two apart.
  EXPECT_TRUE(AdsManager::ShowInterAd());
  engine.Step(1.0 / 60);
  EXPECT_EQ(service->Count("Show interstitial"), 0);
  // Brings the time since the close to a little over ten seconds, and the same request now reaches
  // the service.
  RunSeconds(1.1);
  EXPECT_TRUE(AdsManager::ShowInterAd());
  engine.Step(1.0 / 60);
  EXPECT_EQ(service->Count("Show interstitial"), 1);
  // Both requests are reported to the partner, the one held back included.
  EXPECT_EQ(Partner("af_inters_call_show"), 2);
}

TEST_F(AdsManagerTest, AClosedInterstitialHoldsTheNextOneBackForTheGap) {
  remote.ads.interstitial_ads_countdown = 10;
  Initialise();
  LoadBoth();
  RunSeconds(11);  // the gap set at initialisation is over
  ASSERT_TRUE(AdsManager::ShowInterAd());
  engine.Step(1.0 / 60);
  ASSERT_EQ(service->Count("Show interstitial"), 1);
  service->FireDisplayed(AdKind::Interstitial, kInter);
  service->FireHidden(AdKind::Interstitial, kInter);
  engine.Step(1.0 / 60);
  // With the next ad ready again, the gap is left as the one thing that can hold the show back.
  service->FireLoaded(AdKind::Interstitial, kInter);  // the next one, loaded at once
  engine.Step(1.0 / 60);
  // About 9.5 seconds after the close the request is held back; the further 0.6 brings it to about
  // 10.1, past the gap.
  RunSeconds(9.5);
  EXPECT_TRUE(AdsManager::ShowInterAd());
  engine.Step(1.0 / 60);
  EXPECT_EQ(service->Count("Show interstitial"), 1) << "ten seconds have not passed since the close";
  RunSeconds(0.6);
  EXPECT_TRUE(AdsManager::ShowInterAd());
  engine.Step(1.0 / 60);
  EXPECT_EQ(service->Count("Show interstitial"), 2);
}

// A quarter is a power of two, so sums of it carry no rounding and times can be compared for
// equality. Frames of a sixtieth would drift slightly to one side of the boundary.
TEST_F(AdsManagerTest, AnInterstitialMayShowExactlyWhenTheGapEnds) {
  // Quarter-second frames keep game time exact, so an ask can fall on the boundary itself.
  constexpr double kFrame = 0.25;
  ASSERT_EQ(remote.ads.interstitial_ads_countdown, 50);
  // Start-up is written out step by step so that its frames are quarter seconds too.
  BuildAds(service);
  engine.Step(kFrame);
  StartAds();
  service->FireInitialized();
  engine.Step(kFrame);
  service->FireLoaded(AdKind::Interstitial, kInter);
  engine.Step(kFrame);
  // 204 frames of a quarter second are 51 seconds, one more than the gap that initialisation sets.
  engine.RunFrames(51 * 4, kFrame);
  ASSERT_TRUE(AdsManager::ShowInterAd());
  engine.Step(kFrame);
  ASSERT_EQ(service->Count("Show interstitial"), 1);
  service->FireDisplayed(AdKind::Interstitial, kInter);
  service->FireHidden(AdKind::Interstitial, kInter);
  engine.Step(kFrame);  // the close is handled in this frame: the gap starts now
  ASSERT_EQ(logs.Count(Level::Info, "AdsManager - Interstitial dismissed"), 1);
  const double closedAt = engine.time().time;
  service->FireLoaded(AdKind::Interstitial, kInter);
  // 199 frames make 49.75 seconds. The loaded callback is handled in the first of them, so an ad
  // is ready well before the boundary.
  engine.RunFrames(50 * 4 - 1, kFrame);
  ASSERT_EQ(engine.time().time, closedAt + 49.75);
  EXPECT_TRUE(AdsManager::ShowInterAd());
  // Checks that nothing was shown, and also moves the time by the last quarter second, onto the
  // boundary itself.
  engine.Step(kFrame);
  EXPECT_EQ(service->Count("Show interstitial"), 1) << "a quarter second early";
  ASSERT_EQ(engine.time().time, closedAt + 50);
  // Exactly 50 seconds have passed, and that is already enough: the end of the gap belongs to the
  // time in which an ad may show.
  EXPECT_TRUE(AdsManager::ShowInterAd());
  engine.Step(kFrame);
  EXPECT_EQ(service->Count("Show interstitial"), 2) << "fifty seconds after the close";
}

TEST_F(AdsManagerTest, ShowInterAdWithNothingReadyLoadsAndSaysSo) {
  Initialise();
  service->FireLoadFailed(AdKind::Interstitial, kInter, 204, "No fill", "");
  engine.Step(1.0 / 60);
  // After a failure the status stays Loading until the retry has succeeded, so a request during
  // the wait is turned down.
  EXPECT_FALSE(AdsManager::ShowInterAd()) << "Loading: refused";
  service->FireLoaded(AdKind::Interstitial, kInter);
  engine.Step(1.0 / 60);
  service->SetReady(AdKind::Interstitial, kInter, false);
  const int before = Loads("interstitial");
  // The status is free here, but the service has no ad. Such a request returns false and also
  // starts the load.
  EXPECT_FALSE(AdsManager::ShowInterAd());
  EXPECT_EQ(Loads("interstitial"), before + 1);
}

// ---------------------------------------------------------------- banner

TEST_F(AdsManagerTest, BannerBeforeInitialisationOnlyLogsAndTwiceShowsOnce) {
  BuildAds(service);
  // The service has not reported initialisation, so the request reaches the log and not the
  // service.
  AdsManager::ShowBanner(true);
  EXPECT_EQ(logs.Count(Level::Info, "AdsManager - ShowBanner: True"), 1);
  EXPECT_EQ(service->Count("ShowBanner"), 0);
  engine.Step(1.0 / 60);
  StartAds();
  service->FireInitialized();
  engine.Step(1.0 / 60);
  // Creating the banner and making its background transparent follow from initialisation, not from
  // a request to show it.
  EXPECT_EQ(service->Count("CreateBanner fs-banner bottom_center"), 1);
  EXPECT_EQ(service->Count("SetBannerBackgroundColor fs-banner 0 0 0 0"), 1);
  AdsManager::ShowBanner(true);
  AdsManager::ShowBanner(true);
  // Three requests to show have been made by now, one early and two after initialisation, and the
  // service got a single call.
  EXPECT_EQ(service->Count("ShowBanner fs-banner"), 1);
  AdsManager::ShowBanner(false);
  EXPECT_EQ(service->Count("HideBanner fs-banner"), 1);
  EXPECT_EQ(logs.Count(Level::Info, "AdsManager - ShowBanner: False"), 1);
}

// ---------------------------------------------------------------- app-open

TEST_F(AdsManagerTest, TheFirstLaunchThatAsksMarksItselfAndLoadsNoAppOpenAd) {
  Initialise();
  // Three calls in a row take three paths: the first finds no mark and writes one, the second
  // finds it and loads, and the third finds a load under way and does nothing.
  AdsManager::LoadAppOpenAd();
  EXPECT_EQ(prefs->GetString("FIRST_SESSION"), "12/23/2026 07:30:00");
  EXPECT_EQ(Loads("app_open"), 0);
  EXPECT_EQ(manager->appOpenAdStatus, AdStatus::None);
  AdsManager::LoadAppOpenAd();
  EXPECT_EQ(Loads("app_open"), 1);
  EXPECT_EQ(manager->appOpenAdStatus, AdStatus::Loading);
  EXPECT_TRUE(logs.Contains("AdsManager - OpenAds started to load"));
  AdsManager::LoadAppOpenAd();
  EXPECT_EQ(Loads("app_open"), 1) << "only from None";
}

TEST_F(AdsManagerTest, AnAppOpenAdLoadedIsShownAfterTheDisplayDelay) {
  PlayerWithPlays(3);
  Initialise();
  // The mark has to exist, or the call below would only write it and load nothing. Its text need
  // not be a date.
  prefs->SetString("FIRST_SESSION", "earlier");
  AdsManager::LoadAppOpenAd();
  service->FireLoaded(AdKind::AppOpen, kAppOpen);
  // 4.9 seconds is just short of the delay and the further 0.2 goes past it, which places the show
  // at about five seconds after the load.
  RunSeconds(4.9);
  EXPECT_EQ(service->Count("Show app_open"), 0);
  RunSeconds(0.2);
  EXPECT_EQ(service->Count("Show app_open fs-app-open"), 1);
  EXPECT_EQ(controller->aoaStopTime, kStartSeconds + 10000) << "our own ad: the return after it earns none";
}

TEST_F(AdsManagerTest, AnAppOpenAdLoadedIsShownAfterTheDelayOnlyIfStillReady) {
  Initialise();
  prefs->SetString("FIRST_SESSION", "earlier");
  AdsManager::LoadAppOpenAd();
  service->FireLoaded(AdKind::AppOpen, kAppOpen);
  engine.Step(1.0 / 60);
  EXPECT_EQ(manager->appOpenAdStatus, AdStatus::Loaded);
  // Readiness is withdrawn after the loaded callback was handled, so the delayed show has to ask
  // the service again when its time comes.
  service->SetReady(AdKind::AppOpen, kAppOpen, false);  // gone before its time
  RunSeconds(6);
  EXPECT_EQ(service->Count("Show app_open"), 0);
  // A show that was dropped leaves the status as it was: neither displayed nor failed.
  EXPECT_EQ(manager->appOpenAdStatus, AdStatus::Loaded);
}

TEST_F(AdsManagerTest, AppOpenStatusFollowsItsCallbacksWithoutReload) {
  Initialise();
  prefs->SetString("FIRST_SESSION", "earlier");
  AdsManager::LoadAppOpenAd();
  service->FireLoadFailed(AdKind::AppOpen, kAppOpen, 204, "No fill", "");
  // Seventy seconds is longer than the longest retry wait of the other kinds, so a reload that
  // used the same delays would have shown up by now.
  RunSeconds(70);
  EXPECT_EQ(manager->appOpenAdStatus, AdStatus::Failed);
  EXPECT_EQ(Loads("app_open"), 1) << "no automatic reload of app-open ads";
  // No show came before this callback, nor before the next: the status follows the latest callback
  // whatever it was before.
  service->FireDisplayFailed(AdKind::AppOpen, kAppOpen, -4205, "x", "y");
  engine.Step(1.0 / 60);
  EXPECT_EQ(manager->appOpenAdStatus, AdStatus::DisplayFailed);
  service->FireDisplayed(AdKind::AppOpen, kAppOpen);
  engine.Step(1.0 / 60);
  EXPECT_EQ(manager->appOpenAdStatus, AdStatus::Displayed);
}

TEST_F(AdsManagerTest, AReturnWithAnAppOpenAdAlreadyReadyShowsItInsteadOfWaitingForever) {
  Initialise();
  service->SetReady(AdKind::AppOpen, kAppOpen, true);
  // A load would bring no loaded callback here, because an ad is ready already. The status
  // therefore has to reach Loaded without one.
  manager->ShowDisplayedAOA();
  EXPECT_EQ(Loads("app_open"), 0);
  EXPECT_EQ(manager->appOpenAdStatus, AdStatus::Loaded);
}

// ---------------------------------------------------------------- revenue

TEST_F(AdsManagerTest, RevenueGoesToBothAttributionServicesAndAnalyticsInOrder) {
  Initialise();
  // The amount comes without a currency; the USD in the three reports is added on the way.
  platform::AdServiceImpression imp{"Harbor Ads", kInter, "INTER", 0.0125, "estimated", "inter_place"};
  service->FireRevenue(AdKind::Interstitial, kInter, imp);
  engine.Step(1.0 / 60);
  EXPECT_TRUE(logs.Contains("Interstitial revenue paid"));
  const auto revenues = attribution->revenues();
  // The entry is read by index below, so the size check has to stop the test when it fails.
  ASSERT_EQ(revenues.size(), 1u);
  EXPECT_EQ(revenues[0].source, "ScriptedAds");
  // Exact equality is meant: the amount is passed on and not calculated with.
  EXPECT_EQ(revenues[0].revenue, 0.0125);
  EXPECT_EQ(revenues[0].currency, "USD");
  EXPECT_EQ(revenues[0].network, "Harbor Ads");
  EXPECT_EQ(revenues[0].unit, kInter);
  EXPECT_EQ(revenues[0].placement, "inter_place");
  const auto partnerRevenue = partner->revenues();
  ASSERT_EQ(partnerRevenue.size(), 1u);
  EXPECT_EQ(partnerRevenue[0].monetizationNetwork, "Harbor Ads");
  EXPECT_EQ(partnerRevenue[0].mediationNetwork, AdsManager::kPartnerMediationNetwork);
  EXPECT_EQ(partnerRevenue[0].revenue, 0.0125);
  EXPECT_EQ(partnerRevenue[0].currency, "USD");
  const auto impressions = analytics->Named("ad_impression");
  ASSERT_EQ(impressions.size(), 1u);
  // The event carries neither the precision nor the placement of the impression.
  const platform::AnalyticsParameters expected = {{"ad_platform", "ScriptedAds"}, {"ad_source", "Harbor Ads"},
                                                  {"ad_unit_name", kInter},       {"ad_format", "INTER"},
                                                  {"value", 0.0125},             {"currency", "USD"}};
  EXPECT_EQ(impressions[0].params, expected);
}

TEST_F(AdsManagerTest, RevenueThatIsNotAFiniteNonNegativeAmountIsDroppedWithAWarning) {
  Initialise();
  // A plain test for negative amounts would let two of these through: comparisons with NaN are
  // false, and infinity is greater than zero.
  const double bad[] = {std::nan(""), -0.01, std::numeric_limits<double>::infinity()};
  for (double value : bad) {
    platform::AdServiceImpression imp{"Harbor Ads", kRewarded, "REWARDED", value, "estimated", ""};
    service->FireRevenue(AdKind::Rewarded, kRewarded, imp);
  }
  engine.Step(1.0 / 60);
  // One warning for each of the three amounts, and none of them reaches any of the services below.
  EXPECT_EQ(logs.Count(Level::Warning, "is not a valid amount; dropped"), 3);
  EXPECT_TRUE(attribution->revenues().empty());
  EXPECT_TRUE(partner->revenues().empty());
  EXPECT_TRUE(analytics->Named("ad_impression").empty());
  // Zero is a real (if sad) amount.
  platform::AdServiceImpression zero{"Harbor Ads", kRewarded, "REWARDED", 0.0, "exact", ""};
  service->FireRevenue(AdKind::Rewarded, kRewarded, zero);
  engine.Step(1.0 / 60);
  EXPECT_EQ(attribution->revenues().size(), 1u);
}

// ---------------------------------------------------------------- the handler table

namespace {

struct Row {
  const char* name;
  // Called with the scripted service once the manager is up; it sends the one callback that the
  // row describes.
  std::function<void(testsupport::ScriptedAdService&)> fire;
  // Expected in this order, though other lines may stand between them.
  std::vector<std::pair<Level, std::string>> logs;
  std::string analytics;  // event name, or empty
  platform::AnalyticsParameters params;
  std::string partner;    // event name, or empty
};

}  // namespace

TEST_F(AdsManagerTest, EveryCallbackLogsAndReportsAsTheTableSays) {
  using S = testsupport::ScriptedAdService;
  // The returned function runs long after this call has ended, so it keeps the kind and the unit
  // by value.
  const auto fail = [](AdKind k, const char* unit) {
    return [k, unit](S& s) { s.FireLoadFailed(k, unit, 204, "No fill", "W: none"); };
  };
  const auto dispFail = [](AdKind k, const char* unit) {
    return [k, unit](S& s) { s.FireDisplayFailed(k, unit, -4205, "Bad", "R: none"); };
  };
  // The code picks the other two texts: 204 gives those sent by fail, and anything else gives
  // those sent by dispFail. A change to the texts there has to be made here too.
  const auto three = [](const std::string& a, const std::string& b, const std::string& c, const char* code) {
    return std::vector<std::pair<Level, std::string>>{
        {Level::Warning, a + code}, {Level::Warning, b + (std::string(code) == "204" ? "No fill" : "Bad")},
        {Level::Warning, c + (std::string(code) == "204" ? "W: none" : "R: none")}};
  };
  // The rows run one after another on the same manager, so each starts from the state the last one
  // left. The 17 frames take less than a third of a second, and the shortest retry waits two, so
  // no retry falls into a later row.
  const std::vector<Row> rows = {
      {"app-open loaded", [](S& s) { s.FireLoaded(AdKind::AppOpen, kAppOpen); },
       {{Level::Info, "AdsManager - OpenAds loaded"}}, "", {}, ""},
      {"app-open load failed", fail(AdKind::AppOpen, kAppOpen),
       three("AdsManager - OpenAds ad failed to load with error code: ",
             "AdsManager - OpenAds ad failed to load with error msg: ",
             "AdsManager - OpenAds ad failed to load with error full msg: ", "204"),
       "", {}, ""},
      {"app-open displayed", [](S& s) { s.FireDisplayed(AdKind::AppOpen, kAppOpen); },
       {{Level::Info, "AdsManager - OpenAds displayed"}}, "", {}, ""},
      {"app-open display failed", dispFail(AdKind::AppOpen, kAppOpen),
       three("AdsManager - OpenAds failed to display with error code: ",
             "AdsManager - OpenAds failed to display with error msg: ",
             "AdsManager - OpenAds failed to display with error full msg: ", "-4205"),
       "", {}, ""},
      {"banner loaded", [](S& s) { s.FireLoaded(AdKind::Banner, kBanner); },
       {{Level::Info, "AdsManager - Banner ad loaded"}, {Level::Info, "AdsManager - Banner ad displayed"}}, "", {}, ""},
      {"banner load failed", fail(AdKind::Banner, kBanner),
       [&] {
         // A failed banner load is logged twice over, first as a failed load and then as a failed
         // display, so six lines are expected.
         auto v = three("AdsManager - Banner ad failed to load with error code: ",
                        "AdsManager - Banner ad failed to load with error msg: ",
                        "AdsManager - Banner ad failed to load with error full msg: ", "204");
         auto d = three("AdsManager - Banner ad failed to display with error code: ",
                        "AdsManager - Banner ad failed to display with error msg: ",
                        "AdsManager - Banner ad failed to display with error full msg: ", "204");
         v.insert(v.end(), d.begin(), d.end());
         return v;
       }(),
       "", {}, ""},
      {"interstitial loaded", [](S& s) { s.FireLoaded(AdKind::Interstitial, kInter); },
       {{Level::Info, "AdsManager - Interstitial loaded"}}, "ad_inter_load_success", {{"placement", kInter}}, ""},
      {"interstitial load failed", fail(AdKind::Interstitial, kInter),
       three("AdsManager - Interstitial failed to load with error code: ",
             "AdsManager - Interstitial ad failed to load with error msg: ",
             "AdsManager - Interstitial ad failed to load with error full msg: ", "204"),
       "ad_inter_load_fail", {{"placement", kInter}, {"errorcode", 204}, {"errormsg", "No fill"}}, ""},
      {"interstitial display failed", dispFail(AdKind::Interstitial, kInter),
       three("Interstitial failed to display with error code: ", "Interstitial failed to display with error msg: ",
             "Interstitial failed to display with error full msg: ", "-4205"),
       "ad_inter_show_fail", {{"placement", kInter}, {"errorcode", -4205}, {"errormsg", "Bad"}}, ""},
      {"interstitial displayed", [](S& s) { s.FireDisplayed(AdKind::Interstitial, kInter); },
       {{Level::Warning, "Interstitial displayed"}}, "ad_inter_show_success", {{"placement", kInter}},
       "af_inters_displayed"},
      {"interstitial hidden", [](S& s) { s.FireHidden(AdKind::Interstitial, kInter); },
       {{Level::Info, "AdsManager - Interstitial dismissed"}}, "", {}, ""},
      {"rewarded loaded", [](S& s) { s.FireLoaded(AdKind::Rewarded, kRewarded); },
       {{Level::Info, "AdsManager - Rewarded ad loaded"}}, "ads_reward_load_success", {{"placement", kRewarded}},
       "af_rewarded_available"},
      {"rewarded load failed", fail(AdKind::Rewarded, kRewarded),
       three("AdsManager - Rewarded ad failed to load with error code: ",
             "AdsManager - Rewarded ad failed to load with error msg: ",
             "AdsManager - Rewarded ad failed to load with error full msg: ", "204"),
       "ads_reward_load_fail", {{"placement", kRewarded}, {"errorcode", 204}, {"errormsg", "No fill"}}, ""},
      {"rewarded display failed", dispFail(AdKind::Rewarded, kRewarded),
       three("AdsManager - Rewarded ad failed to display with error code: ",
             "AdsManager - Rewarded ad failed to display with error msg: ",
             "AdsManager - Rewarded ad failed to display with error full msg: ", "-4205"),
       "ads_reward_show_fail", {{"placement", kRewarded}, {"errorcode", -4205}, {"errormsg", "Bad"}}, ""},
      {"rewarded displayed", [](S& s) { s.FireDisplayed(AdKind::Rewarded, kRewarded); },
       {{Level::Info, "AdsManager - Rewarded ad displayed"}}, "ads_reward_show_success", {{"placement", kRewarded}},
       "af_rewarded_ad_displayed"},
      {"rewarded hidden", [](S& s) { s.FireHidden(AdKind::Rewarded, kRewarded); },
       {{Level::Info, "Rewarded ad dismissed"}}, "", {}, ""},
      {"rewarded reward", [](S& s) { s.FireReward(AdKind::Rewarded, kRewarded); },
       {{Level::Info, "Rewarded ad received reward"}}, "ads_reward_complete",
       {{"placement", kRewarded}, {"item", ""}}, ""},
  };
  Initialise();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Sizes are noted first so that only what this row adds is looked at, and not the output of
    // start-up or of earlier rows.
    const size_t logsBefore = logs.lines().size();
    const size_t eventsBefore = analytics->events().size();
    const size_t partnerBefore = partner->events().size();
    row.fire(*service);
    engine.Step(1.0 / 60);
    // The expected lines appear in this order among the new ones.
    const auto lines = logs.lines();
    // The search goes forward only, so a line in the wrong order counts as missing. Stepping past
    // each match means that one written line cannot serve for two expected ones.
    size_t at = logsBefore;
    for (const auto& [level, text] : row.logs) {
      while (at < lines.size() && !(lines[at].level == level && lines[at].text == text)) ++at;
      EXPECT_LT(at, lines.size()) << "missing: " << text;
      ++at;
    }
    const auto events = analytics->events();
    std::vector<testsupport::RecordedEvent> fresh(events.begin() + static_cast<long>(eventsBefore), events.end());
    if (row.analytics.empty()) {
      // A row with no event name expects that nothing at all was sent, so a new event for such a
      // callback has to be added to the table.
      EXPECT_TRUE(fresh.empty());
    } else {
      // Exactly one event is allowed, and the test stops otherwise, because the entry is read by
      // index next.
      ASSERT_EQ(fresh.size(), 1u);
      EXPECT_EQ(fresh[0].name, row.analytics);
      EXPECT_EQ(fresh[0].params, row.params);
      EXPECT_TRUE(fresh[0].onMain);
    }
    const auto sent = partner->events();
    std::vector<std::string> freshPartner(sent.begin() + static_cast<long>(partnerBefore), sent.end());
    if (row.partner.empty()) {
      EXPECT_TRUE(freshPartner.empty());
    } else {
      // The whole list is compared, so a second or a different partner event fails as well as a
      // missing one.
      EXPECT_EQ(freshPartner, std::vector<std::string>{row.partner});
    }
  }
}
