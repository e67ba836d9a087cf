#pragma once
// The native ad of the start screen: an ad the game draws in a panel of its own from the
// parts the native-ad service supplies. The handler initialises that service, loads an ad
// for the unit of the remote record, fills the panel's widgets, registers them with the
// service (which counts impressions and clicks), refreshes the ad every 30 seconds and
// retries a failed load after a growing delay (4, 8, 16, then 32 seconds; a success starts
// over).
//
// Panel: loading placeholder -> the first ad (isShowNative for the rest of the run) ->
// refreshed while loads succeed; a failure keeps the last ad on screen. The screens show
// and hide the panel: the start screen shows it when it is set up and hides it when it
// closes; a screen opened over it hides it, and shows it again on closing only once an ad
// has loaded (ShowPanelIfLoaded).
//
// Threads: the service answers on its own thread; every answer is handed to the main thread
// (core/main_thread_dispatcher.h) before it touches anything here.
#include <memory>
#include <string>

#include "core/main_thread_dispatcher.h"
#include "core/singleton.h"
#include "platform/engine/routine.h"
#include "platform/services/native_ad_service.h"
#include "platform/ui/ui.h"

namespace game {

struct RemoteConfigData;

class NativeAdHandler : public SceneSingleton<NativeAdHandler> {
 public:
  static constexpr double kRefreshSeconds = 30;
  static constexpr int kFirstRetryDelay = 2;
  static constexpr int kMaxRetryDelay = 32;

  RemoteConfigData* remoteConfigData = nullptr;  // set in the scene; else the ad manager's record
  std::string AndroidNativeAdUnitId;  // copied from the record at start
  std::string IOSNativeAdUnitId;      // the other phone platform's; not used here
  std::string NativeAdUnitId;         // the unit in use
  std::shared_ptr<platform::NativeAd> nativeAd;  // the ad on the panel
  // The panel and its widgets, made by the start screen.
  platform::Ref<platform::SceneObject> nativeAdParentObject, nativeAdObject, AdLoaded, AdLoading;
  platform::Ref<platform::Image> AdIconTexture, AdChoice, AdverRaw, CtaRaw;
  platform::Ref<platform::Text> AdHeadline, AdAdvertiser, ctaTxt;
  bool isInitSdk = false;     // the service has initialised
  bool isShowNative = false;  // an ad has loaded in this run
  int retryDelay = kFirstRetryDelay;
  std::shared_ptr<platform::NativeAdLoader> adLoader;  // of the latest request

  void Start() override;
  platform::Routine ie_RequestNativeAd();
  void RequestNativeAd();
  void HandleNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad);
  void HandleAdFailedToLoad(const platform::NativeAdError& error);
  // A new request on the latest loader, when a new show is set up.
  void ReloadAd();
  // The player tapped a part of the ad (the advertiser's or the call to action's area).
  void OnAdTapped(const platform::SceneObject& part);

  // The panel's visibility, as the screens drive it; nothing when there is no handler.
  static void SetPanelShown(bool shown);
  // A screen over the start screen closes: the panel comes back once an ad has loaded.
  static void ShowPanelIfLoaded();

  void OnDestroy() override;

 private:
  void ScheduleRequest(double seconds);
  platform::NativeAdService* Service() const;

  MainThreadHop hop_;
  platform::DelayedHandle nextRequest_;  // the one refresh or retry waiting
};

}  // namespace game
