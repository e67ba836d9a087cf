// The native ad of the start screen over the local native-ad service and its worker thread:
// the panel filled and registered once an ad loads, refreshed every 30 s in one chain, failed
// loads retried after 4, 8, 16 and then 32 s, and the panel shown and hidden as the screens
// say. Every handler runs on the main thread, whatever thread the service answered from.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/remote_config_data.h"
#include "core/main_thread_dispatcher.h"
#include "platform/local/local_native_ad_service.h"
#include "platform/system/http.h"
#include "platform/system/settings.h"
#include "services/native_ad_handler.h"
#include "tests/support/ad_test_support.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

using game::NativeAdHandler;

class NativeAdHandlerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // The handler over a service filling as `fill` says, with the panel on a screen of its own.
  void Start(const std::string& fill, bool enabled = true, std::string unit = "native_start_screen") {
    remote.enable_native_ad = enabled;
    remote.native_ad_unit_id = std::move(unit);
    settings.Set("native_ads.fill", fill);
    settings.Set("native_ads.init_latency", "1");
    settings.Set("native_ads.latency", "0.5");
    settings.Set("native_ads.latency_jitter", "0");
    engine.Provide<platform::AnalyticsService>(analytics);
    engine.Provide<platform::NetworkReachability>(std::make_shared<platform::ManualNetworkReachability>(true));
    service = platform::LocalNativeAdService::Install(engine, settings, platform::ServiceWorker::Clock::Frames,
                                                      folder.path(), nullptr);
    game::MainThreadDispatcher::Instance();
    handler = engine.CreateObject("NativeAdHandler")->AddComponent<NativeAdHandler>();
    handler->remoteConfigData = &remote;
    BuildPanel();
  }
  // The panel's parts as the start screen hands them over.
  void BuildPanel() {
    platform::SceneObject* screen = engine.CreateObject("Screen");
    screen->AddComponent<platform::Canvas>();
    screen->AddComponent<platform::RectLayout>()->Stretch();
    const auto part = [&](const char* name, platform::SceneObject* parent) {
      platform::SceneObject* o = engine.CreateObject(name, parent);
      o->AddComponent<platform::RectLayout>();
      return o;
    };
    platform::SceneObject* panel = part("NativeAd", screen);
    platform::SceneObject* ad = part("Ad", panel);
    handler->nativeAdParentObject = panel;
    handler->nativeAdObject = ad;
    handler->AdLoading = part("Loading", panel);
    handler->AdLoaded = part("Loaded", panel);
    handler->AdIconTexture = part("Icon", ad)->AddComponent<platform::Image>();
    handler->AdChoice = part("AdChoice", ad)->AddComponent<platform::Image>();
    handler->AdverRaw = part("AdverRaw", ad)->AddComponent<platform::Image>();
    handler->CtaRaw = part("CtaRaw", ad)->AddComponent<platform::Image>();
    handler->AdHeadline = part("Headline", ad)->AddComponent<platform::Text>();
    handler->AdAdvertiser = part("Advertiser", ad)->AddComponent<platform::Text>();
    handler->ctaTxt = part("Cta", ad)->AddComponent<platform::Text>();
    panel->SetActive(false);
  }
  ~NativeAdHandlerTest() override {
    if (service) service->Detach();
  }

  void Run(double seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  // Runs until the service has been asked for `loads` loads; the game time it happened at.
  double WhenLoads(int loads, double within) {
    const bool ok = engine.RunUntil([&] { return service->loadsAsked() >= loads; }, static_cast<int>(within / kFrame), kFrame);
    return ok ? engine.time().time : -1;
  }
  int Events(std::string_view name) const { return static_cast<int>(analytics->Named(name).size()); }
  static bool On(const platform::Ref<platform::SceneObject>& o) { return o && o->activeSelf(); }

  testsupport::LogCapture logs;
  testsupport::ScratchFolder folder;
  game::RemoteConfigData remote;  // outlives the engine, whose handler points at it
  platform::Settings settings;
  platform::Engine engine;
  std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
  std::shared_ptr<platform::LocalNativeAdService> service;
  NativeAdHandler* handler = nullptr;
};

TEST_F(NativeAdHandlerTest, AnAdFillsThePanelRegistersItsPartsAndRefreshesEveryThirtySeconds) {
  Start("always");
  engine.Step(kFrame);
  EXPECT_TRUE(On(handler->AdLoading));
  EXPECT_FALSE(On(handler->nativeAdObject));
  EXPECT_FALSE(On(handler->AdLoaded));
  const double first = WhenLoads(1, 3.0);
  ASSERT_GT(first, 0);
  EXPECT_TRUE(handler->isInitSdk);
  EXPECT_TRUE(logs.Contains("init native lalala"));
  EXPECT_TRUE(logs.Contains("finish waiting now init"));
  ASSERT_TRUE(engine.RunUntil([&] { return handler->isShowNative; }, 120, kFrame));

  ASSERT_TRUE(handler->nativeAd);
  EXPECT_EQ(handler->AdHeadline->text, handler->nativeAd->GetHeadlineText());
  EXPECT_EQ(handler->AdAdvertiser->text, handler->nativeAd->GetAdvertiserText());
  EXPECT_EQ(handler->ctaTxt->text, handler->nativeAd->GetCallToActionText());
  ASSERT_TRUE(handler->AdIconTexture->picture);
  EXPECT_EQ(handler->AdIconTexture->picture->texture, handler->nativeAd->GetIconTexture());
  EXPECT_EQ(handler->AdChoice->picture->texture, handler->nativeAd->GetAdChoicesLogoTexture());
  EXPECT_TRUE(On(handler->nativeAdObject));
  EXPECT_TRUE(On(handler->AdLoaded));
  EXPECT_FALSE(On(handler->AdLoading));
  EXPECT_FALSE(logs.Contains("error registering"));
  EXPECT_EQ(Events("ad_native_load_success"), 1);
  EXPECT_TRUE(analytics->Named("ad_native_load_success")[0].onMain);
  EXPECT_TRUE(logs.Contains("Active loaded: " + handler->nativeAd->GetHeadlineText()));

  // A tap on the call to action is the ad's click; the panel on screen is its impression.
  handler->OnAdTapped(handler->CtaRaw->gameObject());
  EXPECT_EQ(service->clicks(), 1);
  handler->nativeAdParentObject->SetActive(true);
  Run(1.5);
  EXPECT_EQ(service->impressions(), 1);

  const double second = WhenLoads(2, 40.0);
  EXPECT_NEAR(second - first, 0.5 + NativeAdHandler::kRefreshSeconds, 2 * kFrame);
}

TEST_F(NativeAdHandlerTest, FailedLoadsRetryAfterAGrowingDelayCappedAtThirtyTwoSeconds) {
  Start("never");
  std::vector<double> asked{WhenLoads(1, 3.0)};
  for (int n = 2; n <= 7; ++n) asked.push_back(WhenLoads(n, 40.0));
  std::vector<double> waits;
  // Each wait is the retry delay after the failure, which comes 0.5 s after its load.
  for (size_t i = 1; i < asked.size(); ++i) waits.push_back(asked[i] - asked[i - 1] - 0.5);
  const std::vector<double> expected{4, 8, 16, 32, 32, 32};
  ASSERT_EQ(waits.size(), expected.size());
  for (size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 2 * kFrame) << "retry " << i + 1;
  EXPECT_EQ(Events("ad_native_load_fail"), 6);
  const auto fails = analytics->Named("ad_native_load_fail");
  const auto& fail = fails[0];
  ASSERT_EQ(fail.params.size(), 3u);
  EXPECT_EQ(fail.params[1].integer(), platform::LocalNativeAdService::kNoFill);
  EXPECT_FALSE(handler->isShowNative);
  EXPECT_TRUE(On(handler->AdLoading)) << "the placeholder stays";
}

TEST_F(NativeAdHandlerTest, ReloadingKeepsOneRefreshChain) {
  Start("always");
  const double first = WhenLoads(1, 3.0);
  ASSERT_TRUE(engine.RunUntil([&] { return handler->isShowNative; }, 120, kFrame));
  // Three new shows set up in quick succession: each reload is the next request, never another chain.
  for (int i = 0; i < 3; ++i) {
    handler->ReloadAd();
    Run(2.0);
  }
  const int loads = service->loadsAsked();
  EXPECT_EQ(loads, 4);
  Run(NativeAdHandler::kRefreshSeconds * 3 + 1.0);
  EXPECT_EQ(service->loadsAsked() - loads, 3) << "one refresh every 30 s";
  (void)first;
}

TEST_F(NativeAdHandlerTest, SwitchedOffOrWithoutAUnitNothingIsAskedAndAReloadDoesNothing) {
  for (const auto& [enabled, unit] : {std::pair{false, std::string("native_start_screen")}, std::pair{true, std::string()}}) {
    SCOPED_TRACE(unit.empty() ? "no unit" : "switched off");
    NativeAdHandler::ins.reset();
    Start("always", enabled, unit);
    Run(5.0);
    handler->ReloadAd();
    Run(5.0);
    EXPECT_EQ(service->loadsAsked(), 0);
    EXPECT_TRUE(On(handler->AdLoading));
    EXPECT_FALSE(handler->isShowNative);
    engine.Destroy(&handler->gameObject());
    engine.Step(kFrame);
  }
  EXPECT_TRUE(logs.Contains("no native ad unit"));
}

TEST_F(NativeAdHandlerTest, ThePanelComesBackAfterAScreenOverItOnlyOnceAnAdHasLoaded) {
  Start("never");
  engine.Step(kFrame);
  NativeAdHandler::SetPanelShown(true);
  EXPECT_TRUE(On(handler->nativeAdParentObject));
  NativeAdHandler::SetPanelShown(false);
  NativeAdHandler::ShowPanelIfLoaded();
  EXPECT_FALSE(On(handler->nativeAdParentObject)) << "nothing has loaded yet";
  handler->isShowNative = true;
  NativeAdHandler::ShowPanelIfLoaded();
  EXPECT_TRUE(On(handler->nativeAdParentObject));
}

}  // namespace
