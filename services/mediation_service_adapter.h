#pragma once
// The adapter over the ad-mediation service the engine was given
// (platform::AdMediationService). Its key, ad units and banner position are settings:
//   ads.sdk_key, ads.unit.app_open, ads.unit.banner, ads.unit.interstitial, ads.unit.rewarded,
//   ads.banner_position (top_left ... bottom_right)
// and only their masked form ever reaches a log.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/ad_mediation_service.h"
#include "services/ads_mediation.h"

namespace game {

class MediationServiceAdapter : public AdsMediation {
 public:
  platform::BannerPosition bannerPosition = platform::BannerPosition::BottomCenter;
  // The shows the player has played, handed in by the game's set-up; no app-open ad shows
  // before the first one (nor without it).
  std::function<int()> playTime;

  MediationServiceAdapter();

  void Awake() override;
  void OnDestroy() override;

  std::string AttributionRevenueSource() const override;
  void Initialize(std::function<void()> callback) override;
  bool IsAppOpenAdReady() override;
  void ShowAppOpenAd() override;
  void LoadAppOpenAd() override;
  void ShowBanner(bool isShow) override;
  bool IsInterstitialAdReady() override;
  void ShowInterstitialAd() override;
  void LoadInterstitialAd() override;
  bool IsRewardedAdReady() override;
  void ShowRewardedAd() override;
  void LoadRewardedAd() override;

  // The service's error, impression and reward in the game's types.
  static AdErrorInfo ToErrorInfo(const platform::AdServiceError& error);
  static AdRevenueInfo ToRevenueInfo(std::string_view platformName, const std::string& adUnitId,
                                     const platform::AdServiceImpression& impression);
  static AdReward ToReward(const platform::AdServiceReward& reward);

 private:
  platform::AdMediationService* Service() const;
  bool IsReady(platform::AdKind kind, const std::string& unit) const;
  void Load(platform::AdKind kind, const std::string& unit);
  void Wire();
  // Runs on the service's thread once it reports initialisation.
  static void OnServiceInitialized(platform::AdMediationService& service, const std::string& bannerUnit,
                                   platform::BannerPosition position, const std::function<void()>& callback);

  platform::AdMediationService* service_ = nullptr;  // the one Initialize started
  std::vector<platform::AdMediationService::SubscriptionId> subscriptions_;  // main thread only
};

}  // namespace game
