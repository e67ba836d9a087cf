#pragma once
// The ad life cycle: starts the mediation service (after the player's consent answer), keeps
// a status per ad kind, loads with back-off, keeps the gap between interstitials, runs the
// rewarded flow, the banner and app-open ads, and sends each paid impression to analytics
// and both attribution services. The rest of the game calls its static operations.
//
// Threads: the adapter's callbacks may come from the service's worker thread. Each one is
// handed to the main thread through the main-thread dispatcher the moment it arrives; every
// field here is read and written on the main thread only.
#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/main_thread_dispatcher.h"
#include "core/singleton.h"
#include "services/ad_types.h"
#include "services/ads_mediation.h"

namespace game {

struct RemoteConfigData;

class AdsManager : public ServiceSingleton<AdsManager> {
 public:
  static constexpr const char* OnAdsManagerReadyEvent = "OnAdsManagerReady";
  static constexpr const char* OnRewardedAdNotAvailable = "OnRewardedAdNotAvailable";

  bool isLoading = false;
  RemoteConfigData* remoteConfigData = nullptr;  // set in the scene
  platform::Ref<AdsMediation> _adsMediation;     // set in the scene; else the scene's adapter
  std::string revenueCurrency = "USD";
  bool _isAdsReady = false;
  int rewardedAdRetryAttempt = 0;
  int rewardedAdMaxRetryAttempt = 6;
  bool needDoRewardAction = false;
  std::function<void()> RewardAdsAction;
  AdStatus RewardedAdStatus = AdStatus::None;
  int interstitialAdsCountdown = 25;
  int interstitialAdMaxRetryAttempt = 6;
  int interstitialRetryAttempt = 0;
  double nextInterstitialAdsShowTime = 0;  // engine time
  AdStatus InterstitialAdStatus = AdStatus::None;
  bool isBannerShowing = false;
  std::string appOpenAdsFirstSessionKey = "FIRST_SESSION";
  int appOpenAdsDisplayDelay = 5;
  AdStatus appOpenAdStatus = AdStatus::None;
  std::vector<std::function<void()>> OnPostInit;
  float timeOut = 5;  // seconds after starting initialisation until "OnAdsManagerReady"

  // The partner attribution service's name for the mediation service.
  static constexpr const char* kPartnerMediationNetwork = "custom_mediation";

  // ---- the game's call surface ----
  // Shows a rewarded ad; `action` runs (on the main thread, a frame after the reward) only if
  // the reward is earned. False, with "OnRewardedAdNotAvailable" posted, when none can show.
  static bool ShowRewardedAd(std::function<void()> action);
  static bool ShowInterAd();
  static void ShowBanner(bool isShow);
  static bool IsAdsReady();
  static void RegisterOnPostInit(std::function<void()> action);
  static void LoadAppOpenAd();

  void ShowDisplayedAOA();
  void ShowAppOpenAd();
  bool CanShowInterstitialAd() const;
  void LoadInterAd();
  void LoadRewardedAd();
  void Configure();

  // Seconds before retry number `attempt` (>= 1) of a failed load: 2^min(max, attempt).
  static double RetryDelay(int attempt, int maxAttempt);
  // The adapter: the one set in the scene, else the scene's own.
  AdsMediation* Mediation();
  // The shared remote record, or the built-in defaults when the scene set none.
  const RemoteConfigData& RemoteConfig() const;
  // The same without making a manager: the built-in defaults while there is none.
  static const RemoteConfigData& SharedRemoteConfig();

  void Update() override;

 protected:
  platform::Routine Loader() override;
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void Subscribe();
  // Wraps a main-thread handler into one that may be called on any thread.
  template <class... Args>
  auto OnMain(void (AdsManager::*handler)(Args...));

  void OnInitialized();
  void SetInterstitialGap();
  void ScheduleRetry(bool interstitial);
  void RevenueTracking(AdRevenueInfo info);
  void Post(const char* name, std::any data = {});

  // Handlers, on the main thread.
  void OnAppOpenLoaded(std::string unit);
  void OnAppOpenLoadFailed(std::string unit, AdErrorInfo error);
  void OnAppOpenDisplayed(std::string unit);
  void OnAppOpenDisplayFailed(std::string unit, AdErrorInfo error);
  void OnAppOpenRevenue(std::string unit, AdRevenueInfo info);
  void OnBannerLoaded(std::string unit);
  void OnBannerLoadFailed(std::string unit, AdErrorInfo error);
  void OnBannerDisplayed(std::string unit);
  void OnBannerDisplayFailed(std::string unit, AdErrorInfo error);
  void OnBannerRevenue(std::string unit, AdRevenueInfo info);
  void OnInterLoaded(std::string unit);
  void OnInterLoadFailed(std::string unit, AdErrorInfo error);
  void OnInterDisplayFailed(std::string unit, AdErrorInfo error);
  void OnInterDisplayed(std::string unit);
  void OnInterHidden(std::string unit);
  void OnInterRevenue(std::string unit, AdRevenueInfo info);
  void OnInterClicked(std::string unit);
  void OnRewardedLoaded(std::string unit);
  void OnRewardedLoadFailed(std::string unit, AdErrorInfo error);
  void OnRewardedDisplayFailed(std::string unit, AdErrorInfo error);
  void OnRewardedDisplayed(std::string unit);
  void OnRewardedHidden(std::string unit);
  void OnRewardedReward(std::string unit, AdReward reward);
  void OnRewardedRevenue(std::string unit, AdRevenueInfo info);
  void OnRewardedClicked(std::string unit);

  // Callbacks from any thread to the main thread; closed when the manager goes.
  MainThreadHop hop_;
  bool subscribed_ = false;
  long long rewardArmedFrame_ = -1;  // the reward runs in a later frame than this
};

}  // namespace game
