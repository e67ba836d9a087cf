#pragma once
// A test with the game's ad objects (adapter, pacing, manager) over a mediation service the
// test chooses, with analytics and both attribution services recorded.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/main_thread_dispatcher.h"
#include "core/notification_center.h"
#include "services/ad_controller.h"
#include "services/ads_manager.h"
#include "services/mediation_service_adapter.h"
#include "catalog/remote_config_data.h"
#include "tests/support/ad_test_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace testsupport {

class AdsFixture : public EngineFixture {
 protected:
  static constexpr const char* kInter = "fs-interstitial";
  static constexpr const char* kRewarded = "fs-rewarded";
  static constexpr const char* kBanner = "fs-banner";
  static constexpr const char* kAppOpen = "fs-app-open";

  AdsFixture() {
    engine.Provide<platform::AnalyticsService>(analytics);
    engine.Provide<platform::AttributionService>(attribution);
    engine.Provide<platform::PartnerAttributionService>(partner);
    game::MainThreadDispatcher::Instance();
  }

  // The scene's ad objects over `service`; the consent answer stored unless told otherwise.
  void BuildAds(std::shared_ptr<platform::AdMediationService> service, bool answerConsent = true) {
    engine.Provide<platform::AdMediationService>(std::move(service));
    if (answerConsent) prefs->SetInt("ConsentFlow_ConsentAgree", 1);
    adapter = engine.CreateObject("AdsMediation")->AddComponent<game::MediationServiceAdapter>();
    controller = engine.CreateObject("AdController")->AddComponent<game::AdController>();
    manager = game::AdsManager::Instance();
    if (!manager) {
      ADD_FAILURE() << "no ad manager";
      return;
    }
    manager->remoteConfigData = &remote;
    manager->_adsMediation = adapter;
    manager->timeOut = 2;
    controller->Setup();
    if (plays) WirePlays();
  }

  // The player has `playTime` shows behind them, as the game's set-up tells the adapter.
  void PlayerWithPlays(int playTime) {
    plays = playTime;
    if (adapter) WirePlays();
  }

  // Starts the manager's loader, as the loading screen does.
  void StartAds() { manager->Instantiate(0); }

  // Steps frames of 1/60 s until `seconds` of game time have passed.
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  // Partner events named `name`.
  int Partner(std::string_view name) const { return partner->Count(name); }

  LogCapture logs;
  std::optional<int> plays;  // none: the adapter is told nothing of the player
  game::RemoteConfigData remote;
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
  std::shared_ptr<RecordingPartner> partner = std::make_shared<RecordingPartner>();
  game::MediationServiceAdapter* adapter = nullptr;
  game::AdController* controller = nullptr;
  game::AdsManager* manager = nullptr;

 private:
  void WirePlays() {
    adapter->playTime = [this] { return plays.value_or(0); };
  }
};

// The same over the scripted service, started and initialised.
class ScriptedAdsFixture : public AdsFixture {
 protected:
  // Builds, starts, and lets the service report initialisation; the first loads are asked.
  void Initialise() {
    BuildAds(service);
    engine.Step(1.0 / 60);
    StartAds();
    service->FireInitialized();
    engine.Step(1.0 / 60);
  }

  std::shared_ptr<ScriptedAdService> service = std::make_shared<ScriptedAdService>();
};

}  // namespace testsupport
