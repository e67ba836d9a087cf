/*
 * Puts the mediation adapter on top of a scripted ad service and checks both directions: the calls
 * it makes on the service, counted by their recorded text, and the service's events coming back
 * out through the adapter's callback sets. Settings, stored consent and the service have to be in
 * place before the adapter is initialised, because initialising passes the key, the consent and
 * the banner on. After that a test fires events or sets readiness on the service and reads the
 * effect. The record conversions are static and need none of this.
 */
#include "services/mediation_service_adapter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/ads_fixture.h"

using game::AdErrorInfo;
using game::AdRevenueInfo;
using game::MediationServiceAdapter;
using platform::AdKind;

namespace {

class AdapterTest : public testsupport::ScriptedAdsFixture {
 protected:
  // The adapter alone, initialised over the scripted service.
  void InitialiseAdapter(bool answerConsent) {
    // The order counts: the service is known to the engine before the adapter exists, one frame
    // passes, then Initialize runs, and the service's own report of being ready comes last.
    engine.Provide<platform::AdMediationService>(service);
    // A stored 0 is still an answer: with it the service hears "SetHasUserConsent 0", while
    // without the key it hears no consent call. The presence of the key decides, not its value.
    if (answerConsent) prefs->SetInt("ConsentFlow_ConsentAgree", 0);
    adapter = engine.CreateObject("AdsMediation")->AddComponent<MediationServiceAdapter>();
    engine.Step(1.0 / 60);
    adapter->Initialize([this] { ++initialised; });
    service->FireInitialized();
  }
  // Counts the callback instead of setting a flag, so a second report would show as 2.
  int initialised = 0;

  // Writes "<kind> <event> <unit>" for every event of `set` but those named in `skip`.
  static void ListenToAllBut(game::AdEventCallbacks& set, const std::string& kind, std::set<std::string> skip,
                             std::vector<std::string>& heard) {
    // The trailing auto&&... swallows the error, reward or revenue argument, so one handler shape
    // fits events with different signatures. kind and event are copied because the handlers
    // outlive this call; heard is held by reference and must outlive the last event fired.
    const auto note = [&heard, kind](const std::string& event) {
      return [&heard, kind, event](const std::string& unit, auto&&...) {
        heard.push_back(kind + " " + event + " " + unit);
      };
    };
    // The names in skip are matched by exact text. A misspelt one leaves its listener attached
    // without any error.
    if (!skip.count("loaded")) set._onAdLoadedEvent.Add(note("loaded"));
    if (!skip.count("load failed")) set._onAdLoadFailedEvent.Add(note("load failed"));
    if (!skip.count("displayed")) set._onAdDisplayedEvent.Add(note("displayed"));
    if (!skip.count("display failed")) set._onAdFailedToDisplayEvent.Add(note("display failed"));
    if (!skip.count("clicked")) set._onAdClickedEvent.Add(note("clicked"));
    if (!skip.count("revenue")) set._onAdRevenuePaidEvent.Add(note("revenue"));
    if (!skip.count("hidden")) set._onAdHiddenEvent.Add(note("hidden"));
    if (!skip.count("reward")) set._onAdReceivedRewardEvent.Add(note("reward"));
  }
};

}  // namespace

TEST_F(AdapterTest, WithNoConsentAnswerTheServiceHearsNoConsentSignal) {
  InitialiseAdapter(false);
  EXPECT_EQ(service->Count("SetHasUserConsent"), 0);
  EXPECT_EQ(service->Count("Initialize"), 1);
  EXPECT_EQ(initialised, 1);
}

TEST_F(AdapterTest, AStoredAnswerIsPassedOnBeforeInitialising) {
  InitialiseAdapter(true);
  const auto calls = service->calls();
  // Stops the test if fewer than three calls were recorded, since the indexing below would run
  // past the end.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], "SetSdkKey ");
  EXPECT_EQ(calls[1], "SetHasUserConsent 0");
  EXPECT_EQ(calls[2], "Initialize");
}

TEST_F(AdapterTest, TheBannerIsCreatedHiddenOnATransparentBackgroundOnceInitialised) {
  // Written before initialising because the banner is created during it; the value comes back as
  // the position in the CreateBanner call.
  settings->Set("ads.banner_position", "top_right");
  InitialiseAdapter(true);
  EXPECT_EQ(service->Count("CreateBanner fs-banner top_right"), 1);
  EXPECT_EQ(service->Count("SetBannerBackgroundColor fs-banner 0 0 0 0"), 1);
  EXPECT_EQ(service->Count("ShowBanner"), 0);
}

// One FireLoaded gives two events on the banner set, loaded and then displayed, and one
// FireLoadFailed gives load failed and then display failed. The first failure handler notes the
// code and the second the message, so 204 and "No fill" show that the error's contents reach both.
TEST_F(AdapterTest, ABannerLoadIsReportedAsLoadedThenDisplayedAndAFailureAsBoth) {
  InitialiseAdapter(true);
  std::vector<std::string> heard;  // written on the service's thread, read after it returned
  auto& set = adapter->BannerCallbacks;
  set._onAdLoadedEvent.Add([&](const std::string& u) { heard.push_back("loaded " + u); });
  set._onAdDisplayedEvent.Add([&](const std::string& u) { heard.push_back("displayed " + u); });
  set._onAdLoadFailedEvent.Add([&](const std::string&, const AdErrorInfo& e) {
    heard.push_back("load failed " + std::to_string(e.Code));
  });
  set._onAdFailedToDisplayEvent.Add([&](const std::string&, const AdErrorInfo& e) {
    heard.push_back("display failed " + e.Message);
  });
  service->FireLoaded(AdKind::Banner, "fs-banner");
  service->FireLoadFailed(AdKind::Banner, "fs-banner", 204, "No fill", "info");
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded fs-banner", "displayed fs-banner", "load failed 204",
                                             "display failed No fill"}));
}

TEST_F(AdapterTest, AnEventReachesOnlyItsOwnSetAndNothingWhenNobodyListens) {
  InitialiseAdapter(true);
  // Every other event of every set is heard; the three fired below have no listener.
  std::vector<std::string> heard;  // written on the service's thread, read after it returned
  ListenToAllBut(adapter->AppOpenCallbacks, "app_open", {}, heard);
  ListenToAllBut(adapter->BannerCallbacks, "banner", {}, heard);
  ListenToAllBut(adapter->InterstitialCallbacks, "interstitial", {"loaded"}, heard);
  ListenToAllBut(adapter->RewardedAdCallbacks, "rewarded", {"reward"}, heard);
  const auto fire = [this] {
    service->FireLoaded(AdKind::Interstitial, "fs-interstitial");
    service->FireReward(AdKind::Rewarded, "fs-rewarded");
    service->FireHidden(AdKind::AppOpen, "fs-app-open");
  };
  fire();
  EXPECT_EQ(heard, std::vector<std::string>{});

  // Once someone listens, the same events arrive, each once and only there.
  adapter->InterstitialCallbacks._onAdLoadedEvent.Add(
      [&](const std::string& u) { heard.push_back("interstitial loaded " + u); });
  // The amount is cast to int before printing, because std::to_string on a floating value would
  // give "5.000000" instead of "5".
  adapter->RewardedAdCallbacks._onAdReceivedRewardEvent.Add([&](const std::string& u, const game::AdReward& r) {
    heard.push_back("rewarded reward " + u + " " + r.Label + " " + std::to_string(static_cast<int>(r.Amount)));
  });
  fire();
  EXPECT_EQ(heard,
            (std::vector<std::string>{"interstitial loaded fs-interstitial", "rewarded reward fs-rewarded coins 5"}));
}

TEST_F(AdapterTest, ALoadWithAnAdReadyAsksNothingAndAShowWithoutOneDoesNothing) {
  InitialiseAdapter(true);
  // Only the interstitial is marked ready. The rewarded calls below therefore run in the opposite
  // state: the show is dropped and the load does reach the service.
  service->SetReady(AdKind::Interstitial, "fs-interstitial", true);
  adapter->LoadInterstitialAd();
  EXPECT_EQ(service->Count("Load interstitial"), 0);
  adapter->ShowRewardedAd();  // none ready
  EXPECT_EQ(service->Count("Show rewarded"), 0);
  adapter->LoadRewardedAd();
  EXPECT_EQ(service->Count("Load rewarded fs-rewarded"), 1);
  adapter->ShowInterstitialAd();  // the caller checked
  EXPECT_EQ(service->Count("Show interstitial fs-interstitial"), 1);
}

// The platform name comes from the first argument, not from the impression. The texts for source,
// format, precision and placement all differ, so two swapped fields would fail.
TEST_F(AdapterTest, ServiceRecordsBecomeTheGamesRecords) {
  const AdErrorInfo e = MediationServiceAdapter::ToErrorInfo({204, "No fill", "W: a, b"});
  EXPECT_EQ(e.Code, 204);
  EXPECT_EQ(e.Message, "No fill");
  EXPECT_EQ(e.AdLoadFailureInfo, "W: a, b");
  const AdRevenueInfo r = MediationServiceAdapter::ToRevenueInfo(
      "Local", "unit-1", platform::AdServiceImpression{"Harbor Ads", "unit-1", "INTER", 0.02, "exact", "p"});
  EXPECT_EQ(r.AdPlatform, "Local");
  EXPECT_EQ(r.AdSource, "Harbor Ads");
  EXPECT_EQ(r.AdUnitName, "unit-1");
  EXPECT_EQ(r.AdFormat, "INTER");
  // Compared exactly: 0.02 has no exact binary form, so a value that had passed through float
  // would no longer equal this double.
  EXPECT_EQ(r.Value, 0.02);
  EXPECT_EQ(r.RevenuePrecision, "exact");
  EXPECT_EQ(r.Placement, "p");
  EXPECT_TRUE(r.Currency.empty()) << "the manager fills its default in";
  const game::AdReward w = MediationServiceAdapter::ToReward({"coins", 7});
  EXPECT_EQ(w.Label, "coins");
  EXPECT_EQ(w.Amount, 7.0);
}

TEST_F(AdapterTest, KeyAndUnitsComeFromTheSettingsAndOnlyTheirMaskedFormIsLogged) {
  settings->Set("ads.sdk_key", "topsecret-service-key-9f3a");
  settings->Set("ads.unit.interstitial", "inter-unit-from-settings");
  InitialiseAdapter(true);
  EXPECT_EQ(adapter->InterAdUnitId, "inter-unit-from-settings");
  EXPECT_EQ(service->Count("SetSdkKey topsecret-service-key-9f3a"), 1);
  // Looks for the head of the key in all captured lines. The masked form asked for afterwards
  // keeps just the last four characters, so the two checks do not collide.
  for (const auto& line : logs.lines()) EXPECT_EQ(line.text.find("topsecret"), std::string::npos) << line.text;
  EXPECT_TRUE(logs.Contains("****9f3a"));
}

TEST_F(AdapterTest, APlayerWithNoCompletedPlayNeverSeesAnAppOpenAdAndNoneShowsUnlessReady) {
  InitialiseAdapter(true);
  // The ad is ready from the start, so the first two refusals come from what is known of the
  // player. The last step turns this round: the player qualifies, but readiness is gone and the
  // count stays at 1.
  service->SetReady(AdKind::AppOpen, "fs-app-open", true);
  adapter->ShowAppOpenAd();  // told nothing of the player yet
  EXPECT_EQ(service->Count("Show app_open"), 0);
  PlayerWithPlays(0);
  adapter->ShowAppOpenAd();
  EXPECT_EQ(service->Count("Show app_open"), 0);
  PlayerWithPlays(1);
  adapter->ShowAppOpenAd();
  EXPECT_EQ(service->Count("Show app_open fs-app-open"), 1);
  service->SetReady(AdKind::AppOpen, "fs-app-open", false);
  adapter->ShowAppOpenAd();
  EXPECT_EQ(service->Count("Show app_open"), 1) << "nothing ready, nothing shown";
}
