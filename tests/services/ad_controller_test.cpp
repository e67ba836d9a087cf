/*
 * Checks when the controller lets interstitials and app-open ads through, by driving it with
 * frames and a wall clock moved by hand. Two clocks matter: interInterval counts down in game
 * seconds as frames run, while aoaStopTime and the returns to the app go by the wall clock. The
 * tests initialise first, often set interInterval directly to skip a long wait, then call
 * ShowInter or leave and return. What got through is read from the partner events and the load
 * requests the scripted service recorded.
 */
#include "services/ad_controller.h"

#include <gtest/gtest.h>

#include "tests/support/ads_fixture.h"

using game::AdController;
using game::AdsManager;
using platform::AdKind;

namespace {

class AdControllerTest : public testsupport::ScriptedAdsFixture {
 protected:
  // The player leaves the app and comes back `afterSeconds` of wall clock later.
  void ReturnAfter(double afterSeconds) {
    // The pause has to come before the clock moves, so that the time away lies between leaving and
    // returning. No frame is stepped here, so the countdown gets no time from it.
    engine.SetApplicationPaused(platform::PauseReason::Focus, true);
    clock->Advance(afterSeconds);
    engine.SetApplicationPaused(platform::PauseReason::Focus, false);
  }
  int AppOpenLoads() const { return service->Count("Load app_open"); }
};

}  // namespace

TEST_F(AdControllerTest, SetupHoldsInterstitialsBackUntilTheFirstShow) {
  Initialise();
  EXPECT_NEAR(controller->interInterval, 100000, 1);
  EXPECT_EQ(controller->gameTime, kStartSeconds);
  EXPECT_EQ(controller->aoaStopTime, kStartSeconds);
  controller->ShowInter(0.1f);
  // One second is well past the 0.1 s delay, so a request let through by mistake would be counted
  // by now.
  RunSeconds(1);
  EXPECT_EQ(Partner("af_inters_call_show"), 0);
}

TEST_F(AdControllerTest, ShowInterWhileTheCountdownRunsDoesNothingAndDoesNotRestartIt) {
  Initialise();
  controller->interInterval = 30;
  RunSeconds(10);
  const float before = controller->interInterval;
  EXPECT_NEAR(before, 20, 0.05);
  controller->ShowInter(0.1f);
  EXPECT_EQ(controller->interInterval, before);
  EXPECT_EQ(controller->aoaStopTime, kStartSeconds);
  RunSeconds(1);
  EXPECT_NEAR(controller->interInterval, 19, 0.05) << "still counting down";
  EXPECT_EQ(Partner("af_inters_call_show"), 0);
}

TEST_F(AdControllerTest, ShowInterAfterTheCountdownAsksForOneAfterTheDelayAndRestarts) {
  Initialise();
  // A value below zero counts as run out; zero itself still holds.
  controller->interInterval = -1;
  controller->ShowInter(1.0f);
  EXPECT_EQ(controller->interInterval, 60);
  // The stop time is put 10000 seconds ahead, so the return from the coming ad falls before it and
  // earns no app-open ad.
  EXPECT_EQ(controller->aoaStopTime, kStartSeconds + 10000);
  RunSeconds(0.9);
  EXPECT_EQ(Partner("af_inters_call_show"), 0);
  RunSeconds(0.2);
  EXPECT_EQ(Partner("af_inters_call_show"), 1);
  controller->ShowInter(0.0f);  // the restarted countdown holds the next one back
  RunSeconds(0.1);
  EXPECT_EQ(Partner("af_inters_call_show"), 1);
}

TEST_F(AdControllerTest, TheRestartedCountdownStillHoldsAtZeroAndLetsGoTheFrameAfter) {
  // Quarter-second frames count the countdown down exactly.
  constexpr double kFrame = 0.25;
  Initialise();
  controller->interInterval = -1;
  controller->ShowInter(0.0f);
  ASSERT_EQ(controller->interInterval, 60);
  engine.Step(kFrame);
  ASSERT_EQ(Partner("af_inters_call_show"), 1);
  // The step above took 60 to 59.75; 239 more steps of 0.25 take off the other 59.75. Quarters are
  // exact in binary floating point, so the countdown lands on exactly 0.
  engine.RunFrames(60 * 4 - 1, kFrame);
  ASSERT_EQ(controller->interInterval, 0.0f);
  controller->ShowInter(0.0f);
  engine.Step(kFrame);
  EXPECT_EQ(Partner("af_inters_call_show"), 1) << "no time left is not yet run out";
  EXPECT_EQ(controller->interInterval, -0.25f);
  controller->ShowInter(0.0f);
  EXPECT_EQ(controller->interInterval, 60) << "restarted";
  engine.Step(kFrame);
  EXPECT_EQ(Partner("af_inters_call_show"), 2);
}

TEST_F(AdControllerTest, TheFirstRunOutIsReportedOnceWithAvailabilityWhenAnAdIsReady) {
  Initialise();
  service->FireLoaded(AdKind::Interstitial, kInter);
  controller->interInterval = 0.5f;
  RunSeconds(1);
  EXPECT_TRUE(controller->isInterReady);
  EXPECT_EQ(Partner("af_inters_passed_capping_time"), 1);
  EXPECT_EQ(Partner("af_inters_available"), 1);
  controller->interInterval = 0.5f;
  RunSeconds(1);
  EXPECT_EQ(Partner("af_inters_passed_capping_time"), 1) << "once per run";
}

TEST_F(AdControllerTest, ANewPlayersFirstShowWaitsTheLongFirstDelay) {
  Initialise();
  // What the start screen does when a player with no completed play starts a show.
  controller->interInterval = static_cast<float>(remote.ads.LongFirstInterDelay());
  ASSERT_EQ(controller->interInterval, 90);
  // After 89.5 of the 90 seconds, 0.5 is left and the first request is refused. The next 0.1 and
  // 0.5 bring the countdown to about -0.1, so the second request passes.
  RunSeconds(89.5);
  controller->ShowInter(0.0f);
  RunSeconds(0.1);
  EXPECT_EQ(Partner("af_inters_call_show"), 0);
  RunSeconds(0.5);
  controller->ShowInter(0.0f);
  RunSeconds(0.1);
  EXPECT_EQ(Partner("af_inters_call_show"), 1);
}

TEST_F(AdControllerTest, ReturningToTheAppEarnsAnAppOpenAdOnlyPastTheCappingStrictly) {
  struct Case {
    const char* name;
    double sinceStart;  // wall-clock seconds from the game's start to the return
    int capping;
    bool earns;
  };
  const Case cases[] = {
      {"ten seconds after launch, capping 0", 10, 0, false},
      {"just inside the first fifteen seconds", 14, 0, false},
      {"exactly the capping time", 50, 50, false},
      {"one second past the capping", 51, 50, true},
  };
  Initialise();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    remote.open_ad_capping_time = c.capping;
    controller->Setup();  // a fresh start at the clock's time
    // Starting from -1, a value of 60 after the return can only come from a restart.
    controller->interInterval = -1;
    const int before = AppOpenLoads();
    ReturnAfter(c.sinceStart);
    EXPECT_EQ(AppOpenLoads() - before, c.earns ? 1 : 0);
    if (c.earns) {
      EXPECT_EQ(controller->interInterval, 60) << "the countdown restarts";
    }
    manager->appOpenAdStatus = game::AdStatus::None;
  }
}

TEST_F(AdControllerTest, NoAppOpenAdOnTheReturnThatFollowsOurOwnAd) {
  Initialise();
  remote.open_ad_capping_time = 0;
  // A hundred seconds is past the first fifteen and the capping of 0, so only the interstitial
  // asked for below can hold the app-open ad back.
  clock->Advance(100);
  controller->interInterval = -1;
  controller->ShowInter(0.0f);  // our interstitial: the app pauses while it shows
  ReturnAfter(6);
  EXPECT_EQ(AppOpenLoads(), 0);
  EXPECT_EQ(controller->aoaStopTime, kStartSeconds + 106) << "the return sets the real time again";
  ReturnAfter(30);
  EXPECT_EQ(AppOpenLoads(), 1) << "a later return qualifies again";
}

TEST_F(AdControllerTest, AppOpenAdsSwitchedOffRemotelyAreNeverAskedFor) {
  Initialise();
  remote.open_ad_on_off = false;
  ReturnAfter(1000);
  EXPECT_EQ(AppOpenLoads(), 0);
}
