#pragma once
// What the ad manager needs of an ad-mediation service, in the game's own types: initialise,
// and per ad kind whether one is ready, load and show. Each kind reports back through its
// callback set. The adapter forwards on whatever thread the service used; the ad manager
// moves what it handles to the main thread.
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"

namespace game {

struct AdErrorInfo {
  int Code = 0;
  std::string Message;
  std::string AdLoadFailureInfo;
};

struct AdRevenueInfo {
  std::string AdPlatform;
  std::string AdSource;
  std::string AdUnitName;
  std::string AdFormat;
  double Value = 0;
  std::string Currency;  // left empty by the adapter; the ad manager fills its default in
  std::string Placement;
  std::string RevenuePrecision;
};

struct AdReward {
  std::string Label;
  double Amount = 0;
};

// A list of handlers called together. Calling a set nobody subscribed to does nothing.
// Any thread may add, remove and call; a call sees the handlers present when it began.
template <class... Args>
class Multicast {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler handler) {
    std::lock_guard lock(mutex_);
    const int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  void Remove(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return handlers_.empty();
  }
  void operator()(Args... args) const {
    std::vector<std::pair<int, Handler>> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (const auto& h : copy) h.second(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

// One set per ad kind.
struct AdEventCallbacks {
  Multicast<const std::string&> _onAdLoadedEvent;
  Multicast<const std::string&, const AdErrorInfo&> _onAdLoadFailedEvent;
  Multicast<const std::string&> _onAdDisplayedEvent;
  Multicast<const std::string&, const AdErrorInfo&> _onAdFailedToDisplayEvent;
  Multicast<const std::string&> _onAdClickedEvent;  // no adapter of ours reports clicks
  Multicast<const std::string&, const AdRevenueInfo&> _onAdRevenuePaidEvent;
  Multicast<const std::string&> _onAdHiddenEvent;
  Multicast<const std::string&, const AdReward&> _onAdReceivedRewardEvent;
};

class AdsMediation : public platform::Component {
 public:
  std::string sdkKey;
  std::string iosAppOpenAdUnitId, iosBannerAdUnitId, iosInterAdUnitId, iosRewardedAdUnitId;
  std::string androidAppOpenAdUnitId, androidBannerAdUnitId, androidInterAdUnitId, androidRewardedAdUnitId;

  // The units in use, chosen when the adapter starts.
  std::string InterAdUnitId, RewardedAdUnitId, BannerAdUnitId, AppOpenAdUnitId;

  AdEventCallbacks AppOpenCallbacks;
  AdEventCallbacks BannerCallbacks;
  AdEventCallbacks InterstitialCallbacks;
  AdEventCallbacks RewardedAdCallbacks;

  virtual std::string AttributionRevenueSource() const = 0;
  // Picks the units of this platform.
  void Start() override { SelectAdUnits(); }

  virtual void Initialize(std::function<void()> callback) = 0;
  virtual bool IsAppOpenAdReady() = 0;
  virtual void ShowAppOpenAd() = 0;
  virtual void LoadAppOpenAd() = 0;
  virtual void ShowBanner(bool isShow) = 0;
  virtual bool IsInterstitialAdReady() = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual void LoadInterstitialAd() = 0;
  virtual bool IsRewardedAdReady() = 0;
  virtual void ShowRewardedAd() = 0;
  virtual void LoadRewardedAd() = 0;

 protected:
  // Once per adapter; Initialize calls it too in case it runs before the first frame.
  void SelectAdUnits() {
    if (unitsSelected_) return;
    unitsSelected_ = true;
    AppOpenAdUnitId = androidAppOpenAdUnitId;
    BannerAdUnitId = androidBannerAdUnitId;
    InterAdUnitId = androidInterAdUnitId;
    RewardedAdUnitId = androidRewardedAdUnitId;
  }

 private:
  bool unitsSelected_ = false;
};

}  // namespace game
