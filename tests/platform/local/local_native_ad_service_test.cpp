// The local native-ad service: loads answered from its own thread after the latency, filled
// or not as the settings say; an ad's parts, registered objects, impressions once they were on
// screen for a second and clicks on registered parts only, in native_ads.jsonl.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/local/local_native_ad_service.h"
#include "platform/system/http.h"
#include "platform/system/settings.h"
#include "tests/support/json_lines.h"
#include "tests/support/log_capture.h"

namespace {

using platform::LocalNativeAdService;
using platform::NativeAdError;
using platform::NativeAdPart;

// What a loader heard, and from which thread.
struct Answers {
  // Guards the answers, which the service's thread adds while count() reads from the test's.
  std::mutex mutex;
  std::vector<std::shared_ptr<platform::NativeAd>> ads;
  std::vector<NativeAdError> errors;
  int onMain = 0;
  // Taken when the struct is built, so an Answers has to be made on the test's thread for onMain
  // to mean anything.
  std::thread::id main = std::this_thread::get_id();

  // The handlers capture this, so the struct must outlive the loader that holds them. The tests
  // declare it before the loader, which is then destroyed first.
  platform::NativeAdLoaderHandlers Handlers() {
    platform::NativeAdLoaderHandlers h;
    h.loaded = [this](std::shared_ptr<platform::NativeAd> ad) {
      std::lock_guard lock(mutex);
      onMain += std::this_thread::get_id() == main;
      // Keeping the shared pointer keeps the ad alive after the callback, for the checks that
      // follow.
      ads.push_back(std::move(ad));
    };
    h.failedToLoad = [this](const NativeAdError& e) {
      std::lock_guard lock(mutex);
      onMain += std::this_thread::get_id() == main;
      errors.push_back(e);
    };
    return h;
  }
  // Adds up both kinds of answer, so 0 means that none came at all, not merely no ad.
  size_t count() {
    std::lock_guard lock(mutex);
    return ads.size() + errors.size();
  }
};

class LocalNativeAdsTest : public ::testing::Test {
 protected:
  // Called from the test's body rather than from a SetUp, because the values have to be in the
  // settings before the service is built from them.
  void Install(std::vector<std::pair<std::string, std::string>> values) {
    for (const auto& [k, v] : values) settings.Set(k, v);
    engine.Provide<platform::NetworkReachability>(network);
    service = LocalNativeAdService::Install(engine, settings, platform::ServiceWorker::Clock::Frames, folder.path(),
                                            nullptr);
  }
  // Steps frames until `seconds` of unscaled time have passed.
  void Run(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
  // Waits out the configured start with six frames to spare. The callback holds a reference to a
  // local, so it has to run before this returns. A failed ASSERT here leaves this helper only, not
  // the test that called it.
  void Initialized() {
    std::atomic<bool> done{false};
    service->Initialize([&] { done = true; });
    Run(service->config().initLatency + 0.1);
    ASSERT_TRUE(done);
  }

  // The first member is built first and destroyed last, so it is there for what the other members
  // log.
  testsupport::LogCapture logs;
  testsupport::ScratchFolder folder;
  platform::Settings settings;
  platform::Engine engine;
  std::shared_ptr<platform::ManualNetworkReachability> network = std::make_shared<platform::ManualNetworkReachability>();
  // As the last member it is released before the engine, the settings and the folder. It stays
  // null until a test calls Install.
  std::shared_ptr<LocalNativeAdService> service;
};

TEST_F(LocalNativeAdsTest, ALoadIsAnsweredFromTheServicesThreadAfterItsLatency) {
  Install({{"native_ads.fill", "always"}, {"native_ads.latency", "1"}, {"native_ads.latency_jitter", "0"}});
  Initialized();
  Answers answers;
  auto loader = service->CreateLoader("unit-1");
  loader->SetHandlers(answers.Handlers());
  loader->LoadAd();
  // The two runs bracket the latency of 1 s: nothing at 0.9 s, the answer by 1.1 s.
  Run(0.9);
  EXPECT_EQ(answers.count(), 0u);
  Run(0.2);
  ASSERT_EQ(answers.ads.size(), 1u);
  EXPECT_EQ(answers.onMain, 0);
  const auto& ad = *answers.ads[0];
  EXPECT_FALSE(ad.GetHeadlineText().empty());
  EXPECT_FALSE(ad.GetAdvertiserText().empty());
  EXPECT_FALSE(ad.GetCallToActionText().empty());
  ASSERT_TRUE(ad.GetIconTexture());
  // A search from the end limited to position 0 tests whether the pattern starts with "icon:".
  EXPECT_EQ(ad.GetIconTexture()->pattern.rfind("icon:", 0), 0u);
  ASSERT_TRUE(ad.GetAdChoicesLogoTexture());
  EXPECT_EQ(ad.GetAdChoicesLogoTexture()->pattern, "icon:ad_choices");
  EXPECT_EQ(service->loadsAsked(), 1);
}

TEST_F(LocalNativeAdsTest, FailuresComeWithTheirCodes) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string unit;
    bool initialise, online;
    int code;
  };
  // One row for each reason a load can fail here. Loading before initialising and a failure rate
  // of 1 share a code, so the name in the trace tells them apart.
  for (const Case& c : {Case{"no fill", {{"native_ads.fill", "never"}}, "u", true, true, LocalNativeAdService::kNoFill},
                        Case{"offline", {{"native_ads.fill", "always"}}, "u", true, false, LocalNativeAdService::kNetworkError},
                        Case{"empty unit", {{"native_ads.fill", "always"}}, "", true, true, LocalNativeAdService::kInvalidRequest},
                        Case{"before initialising", {{"native_ads.fill", "always"}}, "u", false, true,
                             LocalNativeAdService::kInternalError},
                        Case{"failure rate 1", {{"native_ads.failure_rate", "1"}}, "u", true, true,
                             LocalNativeAdService::kInternalError}}) {
    SCOPED_TRACE(c.name);
    platform::Settings s;
    for (const auto& [k, v] : c.settings) s.Set(k, v);
    network->SetReachable(c.online);
    // The fixture's Install is not used in this test, so the reachability whose state was just set
    // is provided by hand.
    engine.Provide<platform::NetworkReachability>(network);
    // A service of its own for each case.
    auto ads = LocalNativeAdService::Install(engine, s, platform::ServiceWorker::Clock::Frames, folder.path(), nullptr);
    // Skipped in one case, where the load has to be answered with an error instead of waiting for
    // a start that never comes.
    if (c.initialise) {
      ads->Initialize({});
      Run(2.0);
    }
    Answers answers;
    auto loader = ads->CreateLoader(c.unit);
    loader->SetHandlers(answers.Handlers());
    loader->LoadAd();
    // These settings name no latency, so the wait must be long enough for the default one.
    Run(4.0);
    ASSERT_EQ(answers.errors.size(), 1u);
    EXPECT_TRUE(answers.ads.empty());
    EXPECT_EQ(answers.errors[0].code, c.code);
    EXPECT_FALSE(answers.errors[0].message.empty());
    // The cases share one engine, so each service is taken off it before the next is installed.
    ads->Detach();
  }
}

TEST_F(LocalNativeAdsTest, ImpressionsCountOnceOnScreenAndClicksOnlyOnRegisteredParts) {
  Install({{"native_ads.fill", "always"}});
  Initialized();
  Answers answers;
  auto loader = service->CreateLoader("unit-1");
  loader->SetHandlers(answers.Handlers());
  loader->LoadAd();
  Run(3.0);
  ASSERT_EQ(answers.ads.size(), 1u);
  platform::NativeAd& ad = *answers.ads[0];
  platform::SceneObject* headline = engine.CreateObject("Headline");
  platform::SceneObject* cta = engine.CreateObject("Cta");
  platform::SceneObject* elsewhere = engine.CreateObject("Elsewhere");
  // Built directly and not by the engine, so it belongs to no scene and Register has to refuse it.
  platform::SceneObject outside("Template");
  EXPECT_FALSE(ad.Register(NativeAdPart::Icon, outside)) << "not an object of the scene";
  // A part may be registered while inactive. With the other one switched off after registering,
  // neither is on screen during the next two seconds.
  headline->SetActive(false);
  EXPECT_TRUE(ad.Register(NativeAdPart::Headline, *headline));
  EXPECT_TRUE(ad.Register(NativeAdPart::CallToAction, *cta));
  cta->SetActive(false);
  Run(2.0);
  EXPECT_EQ(service->impressions(), 0) << "nothing of it on screen";
  headline->SetActive(true);
  // Half a second is short of the one second needed. The 0.6 after it brings the total to 1.1, and
  // one visible part is enough for the ad to count.
  Run(0.5);
  EXPECT_EQ(service->impressions(), 0);
  Run(0.6);
  EXPECT_EQ(service->impressions(), 1);
  Run(5.0);
  EXPECT_EQ(service->impressions(), 1) << "once per ad";

  // This object is in the scene but registered as no part, so the click is not counted.
  ad.ReportClick(*elsewhere);
  EXPECT_EQ(service->clicks(), 0);
  // The object is still inactive from above: a click depends on registration, not on being
  // visible.
  ad.ReportClick(*cta);
  EXPECT_EQ(service->clicks(), 1);
  const auto lines = testsupport::ReadJsonLines(folder.path() / LocalNativeAdService::kFileName);
  // One impression and one click. The refused click must leave no line, or the indices below would
  // be off.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["kind"], "impression");
  EXPECT_EQ(lines[1]["kind"], "click");
  EXPECT_EQ(lines[1]["name"], "unit-1");
  EXPECT_EQ(lines[1]["params"][0]["value"], "call_to_action");
}

TEST_F(LocalNativeAdsTest, HandlersReplacedOrClearedHearNothingMore) {
  Install({{"native_ads.fill", "always"}});
  Initialized();
  Answers first, second;
  auto loader = service->CreateLoader("unit-1");
  loader->SetHandlers(first.Handlers());
  loader->LoadAd();
  // Replaced while the first load is still waiting, so its answer must not reach the old handlers.
  loader->SetHandlers(second.Handlers());
  loader->LoadAd();
  // Handlers with nothing in them: the answers still pending arrive with nobody to hear them.
  loader->SetHandlers({});
  loader->LoadAd();
  Run(4.0);
  EXPECT_EQ(first.count(), 0u);
  EXPECT_EQ(second.count(), 0u);
  loader->SetHandlers(second.Handlers());
  loader->LoadAd();
  Run(4.0);
  // Exactly one: the loads asked earlier were used up during the four seconds without handlers and
  // are not delivered late to the new ones.
  EXPECT_EQ(second.count(), 1u);
}

TEST_F(LocalNativeAdsTest, SettingsOutOfRangeAreHeldToItWithAWarning) {
  settings.Set("native_ads.fill_rate", "3");
  settings.Set("native_ads.latency", "-2");
  const auto config = platform::LocalNativeAdConfig::FromSettings(settings, platform::ServiceWorker::Clock::Frames);
  EXPECT_DOUBLE_EQ(config.fillRate, 1.0);
  EXPECT_DOUBLE_EQ(config.loadLatency, 0.0);
  // One warning for each value: 3 is brought down to 1 and -2 up to 0.
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "out of range"), 2);
}

}  // namespace
