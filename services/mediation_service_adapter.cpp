/*
 * Connects the platform's ad-mediation service to the game's callback sets. Awake lays the
 * settings over the built-in unit names, then Initialize picks the units, subscribes and starts
 * the service. From there events flow back through the handlers made in Wire, converted to the
 * game's types, while load, show and readiness calls go straight to the service. Awake has to come
 * before Initialize, which takes the key, units and banner position as they are at that moment.
 * OnDestroy ends the subscriptions, whose handlers refer to this object's callback sets.
 */
#include "services/mediation_service_adapter.h"

#include "platform/system/log.h"
#include "platform/system/settings.h"
#include "services/consent_flow.h"

namespace game {
namespace {

constexpr std::string_view kPrefix = "MediationServiceAdapter - ";

using platform::AdKind;

// A missing key leaves the field as it was, which is how the constructor's defaults survive a
// partial configuration.
void ReadSetting(const platform::Settings& settings, std::string_view key, std::string& field) {
  if (settings.Has(key)) field = settings.GetString(key);
}

}  // namespace

// Only the android fields are filled, since SelectAdUnits copies the units in use from those.
MediationServiceAdapter::MediationServiceAdapter() {
  // Units of the local ad network; the settings name real ones.
  androidAppOpenAdUnitId = "fs-app-open";
  androidBannerAdUnitId = "fs-banner";
  androidInterAdUnitId = "fs-interstitial";
  androidRewardedAdUnitId = "fs-rewarded";
}

void MediationServiceAdapter::Awake() {
  if (!platform::Engine::HasCurrent()) return;
  const platform::Settings* settings = platform::engine().Get<platform::Settings>();
  if (!settings) return;
  ReadSetting(*settings, "ads.sdk_key", sdkKey);
  ReadSetting(*settings, "ads.unit.app_open", androidAppOpenAdUnitId);
  ReadSetting(*settings, "ads.unit.banner", androidBannerAdUnitId);
  ReadSetting(*settings, "ads.unit.interstitial", androidInterAdUnitId);
  ReadSetting(*settings, "ads.unit.rewarded", androidRewardedAdUnitId);
  if (settings->Has("ads.banner_position")) {
    const std::string name = settings->GetString("ads.banner_position");
    // The warning is built after the failed parse, so it names the position that will really be
    // used.
    if (!platform::ParseBannerPosition(name, bannerPosition))
      platform::log::Warning(std::string(kPrefix) + "unknown ads.banner_position \"" + name + "\"; keeping " +
                             std::string(platform::BannerPositionName(bannerPosition)));
  }
}

// The handlers hold references to the callback sets of this object, so they must be unsubscribed
// before those members are destroyed.
void MediationServiceAdapter::OnDestroy() {
  // After this no notification reaches this adapter any more.
  if (service_)
    for (auto id : subscriptions_) service_->Unsubscribe(id);
  // Emptied together with service_, so that a later call cannot unsubscribe the same ids twice.
  subscriptions_.clear();
  service_ = nullptr;
}

// Once Initialize has run, this stays with the service that carries our subscriptions; before
// that, and after OnDestroy, it asks the engine each time. The result may be null.
platform::AdMediationService* MediationServiceAdapter::Service() const {
  if (service_) return service_;
  return platform::Engine::HasCurrent() ? platform::engine().Get<platform::AdMediationService>() : nullptr;
}

std::string MediationServiceAdapter::AttributionRevenueSource() const {
  platform::AdMediationService* service = Service();
  return service ? std::string(service->Name()) : std::string("LocalAdNetwork");
}

// ---------------------------------------------------------------- conversions

AdErrorInfo MediationServiceAdapter::ToErrorInfo(const platform::AdServiceError& error) {
  return AdErrorInfo{error.code, error.message, error.loadFailureInfo};
}

// The unit comes from the event and the platform name from the caller, as the handlers that use
// this run without access to the adapter.
AdRevenueInfo MediationServiceAdapter::ToRevenueInfo(std::string_view platformName, const std::string& adUnitId,
                                                     const platform::AdServiceImpression& impression) {
  AdRevenueInfo info;
  info.AdPlatform = std::string(platformName);
  info.AdSource = impression.networkName;
  info.AdUnitName = adUnitId;
  info.AdFormat = impression.adFormat;
  info.Value = impression.revenue;
  info.RevenuePrecision = impression.revenuePrecision;
  info.Placement = impression.placement;
  return info;
}

AdReward MediationServiceAdapter::ToReward(const platform::AdServiceReward& reward) {
  return AdReward{reward.label, static_cast<double>(reward.amount)};
}

// ---------------------------------------------------------------- initialisation

void MediationServiceAdapter::Initialize(std::function<void()> callback) {
  // Must come before the subscription below, which copies BannerAdUnitId. The first selection is
  // final: android fields changed afterwards no longer reach the units in use.
  SelectAdUnits();
  platform::AdMediationService* service = Service();
  if (!service) {
    platform::log::Error(std::string(kPrefix) + "no ad-mediation service was provided; ads stay off");
    return;
  }
  // Tests the member and not the local lookup, because only an earlier Initialize sets it. The
  // callback of the refused call is dropped without being run.
  if (service_) {
    platform::log::Warning(std::string(kPrefix) + "Initialize called twice; ignored");
    return;
  }
  // Wire reads this member, so it has to be set first.
  service_ = service;
  // Wired here, on the main thread, so no field of ours is written from the service's
  // thread; nothing reaches the kinds' handlers before the service is initialised.
  Wire();
  // The handler runs on the service's thread: it gets copies, never our fields.
  subscriptions_.push_back(service->SubscribeInitialized(
      [service, unit = BannerAdUnitId, position = bannerPosition, callback = std::move(callback)] {
        OnServiceInitialized(*service, unit, position, callback);
      }));
  // Key and consent are handed over before the service is started, so that they are in place when
  // it initialises.
  service->SetSdkKey(sdkKey);
  // With no stored answer the service is told nothing; passing GetConsentSetting alone would
  // report a refusal the player never gave.
  if (ConsentFlow::HasConsentSetting()) service->SetHasUserConsent(ConsentFlow::GetConsentSetting());
  platform::log::Info(std::string(kPrefix) + "initialising with key " + platform::MaskedId(sdkKey));
  // Comes last because the initialised handler may run from here on, and it needs the
  // subscriptions and settings above.
  service->Initialize();
}

// Works only from its arguments, as it runs on the service's thread. The callback comes after the
// banner has been created, so whoever it informs can show the banner at once.
void MediationServiceAdapter::OnServiceInitialized(platform::AdMediationService& service, const std::string& bannerUnit,
                                                   platform::BannerPosition position,
                                                   const std::function<void()>& callback) {
  platform::log::Info(std::string(kPrefix) + "the ad-mediation service is initialised");
  // The banner: created hidden, on a fully transparent background.
  service.CreateBanner(bannerUnit, position);
  service.SetBannerBackgroundColor(bannerUnit, platform::AdColor{0, 0, 0, 0});
  if (callback) callback();
}

void MediationServiceAdapter::Wire() {
  // An owned copy, which each revenue handler copies again, so the name stays valid after Wire
  // returns.
  const std::string platformName(service_->Name());
  // Builds the handlers of one full-screen kind. `hidden` and `reward` decide whether those two
  // events are forwarded; otherwise their handlers stay unset. Each handler captures `set` by
  // reference, which is the member passed in, so it remains usable after Wire has returned but not
  // after the adapter is gone.
  const auto fullScreen = [&](AdEventCallbacks& set, bool hidden, bool reward) {
    platform::AdServiceHandlers h;
    h.loaded = [&set](const std::string& unit) { set._onAdLoadedEvent(unit); };
    h.loadFailed = [&set](const std::string& unit, const platform::AdServiceError& e) {
      set._onAdLoadFailedEvent(unit, ToErrorInfo(e));
    };
    h.displayFailed = [&set](const std::string& unit, const platform::AdServiceError& e) {
      set._onAdFailedToDisplayEvent(unit, ToErrorInfo(e));
    };
    h.displayed = [&set](const std::string& unit) { set._onAdDisplayedEvent(unit); };
    if (hidden) h.hidden = [&set](const std::string& unit) { set._onAdHiddenEvent(unit); };
    if (reward)
      h.rewardReceived = [&set](const std::string& unit, const platform::AdServiceReward& r) {
        set._onAdReceivedRewardEvent(unit, ToReward(r));
      };
    h.revenuePaid = [&set, platformName](const std::string& unit, const platform::AdServiceImpression& imp) {
      set._onAdRevenuePaidEvent(unit, ToRevenueInfo(platformName, unit, imp));
    };
    return h;
  };
  // App-open ads forward neither closing nor reward, interstitials add closing, and rewarded ads
  // add both. A listener on AppOpenCallbacks._onAdHiddenEvent is therefore not called from here.
  subscriptions_.push_back(service_->Subscribe(AdKind::AppOpen, fullScreen(AppOpenCallbacks, false, false)));
  subscriptions_.push_back(service_->Subscribe(AdKind::Interstitial, fullScreen(InterstitialCallbacks, true, false)));
  subscriptions_.push_back(service_->Subscribe(AdKind::Rewarded, fullScreen(RewardedAdCallbacks, true, true)));

  // A banner shows itself when it loads: its load is its display, its load failure a
  // display failure.
  platform::AdServiceHandlers banner;
  AdEventCallbacks& set = BannerCallbacks;
  // One load raises two events in this order, loaded and then displayed, both with the same unit.
  banner.loaded = [&set](const std::string& unit) {
    set._onAdLoadedEvent(unit);
    set._onAdDisplayedEvent(unit);
  };
  // One failure likewise raises load-failed and then failed-to-display, so a listener on both
  // hears of it twice.
  banner.loadFailed = [&set](const std::string& unit, const platform::AdServiceError& e) {
    set._onAdLoadFailedEvent(unit, ToErrorInfo(e));
    set._onAdFailedToDisplayEvent(unit, ToErrorInfo(e));
  };
  banner.revenuePaid = [&set, platformName](const std::string& unit, const platform::AdServiceImpression& imp) {
    set._onAdRevenuePaidEvent(unit, ToRevenueInfo(platformName, unit, imp));
  };
  // The displayed, display-failed and hidden handlers stay unset for banners; the first two events
  // are derived from loading instead.
  subscriptions_.push_back(service_->Subscribe(AdKind::Banner, banner));
}

// ---------------------------------------------------------------- per kind

bool MediationServiceAdapter::IsReady(AdKind kind, const std::string& unit) const {
  // A missing service reads as not ready, so callers need no separate test for it.
  platform::AdMediationService* service = Service();
  return service && service->IsReady(kind, unit);
}

// A caller that waits for a loaded event should ask for readiness first, as an ad already there
// brings no new event.
void MediationServiceAdapter::Load(AdKind kind, const std::string& unit) {
  // A kind that already has an ad ready loads nothing and reports nothing.
  if (IsReady(kind, unit)) return;
  if (platform::AdMediationService* service = Service()) service->Load(kind, unit);
}

bool MediationServiceAdapter::IsAppOpenAdReady() { return IsReady(AdKind::AppOpen, AppOpenAdUnitId); }

// An unset playTime is treated like a count of zero: no app-open ad is shown.
void MediationServiceAdapter::ShowAppOpenAd() {
  // Not before the player's first show, and only an ad that is there.
  if (!playTime || playTime() == 0) return;
  if (!IsAppOpenAdReady()) return;
  // Used without a null test because the readiness check above is true only when there is a
  // service.
  Service()->Show(AdKind::AppOpen, AppOpenAdUnitId, "");
}

void MediationServiceAdapter::LoadAppOpenAd() { Load(AdKind::AppOpen, AppOpenAdUnitId); }

// Names the same unit the banner was created with: both come from the one selection in
// SelectAdUnits.
void MediationServiceAdapter::ShowBanner(bool isShow) {
  platform::AdMediationService* service = Service();
  if (!service) return;
  if (isShow) {
    service->ShowBanner(BannerAdUnitId);
  } else {
    service->HideBanner(BannerAdUnitId);
  }
}

bool MediationServiceAdapter::IsInterstitialAdReady() { return IsReady(AdKind::Interstitial, InterAdUnitId); }

// Passes the request on without asking for readiness, unlike the app-open and rewarded kinds; a
// caller that wants only a loaded ad checks IsInterstitialAdReady first.
void MediationServiceAdapter::ShowInterstitialAd() {
  if (platform::AdMediationService* service = Service()) service->Show(AdKind::Interstitial, InterAdUnitId, "");
}

void MediationServiceAdapter::LoadInterstitialAd() { Load(AdKind::Interstitial, InterAdUnitId); }

bool MediationServiceAdapter::IsRewardedAdReady() { return IsReady(AdKind::Rewarded, RewardedAdUnitId); }

// Without a ready ad this returns silently and raises no event, so a caller must not wait for a
// reward or a failure after it.
void MediationServiceAdapter::ShowRewardedAd() {
  if (!IsRewardedAdReady()) return;
  // The readiness check has already ruled out a null service.
  Service()->Show(AdKind::Rewarded, RewardedAdUnitId, "");
}

void MediationServiceAdapter::LoadRewardedAd() { Load(AdKind::Rewarded, RewardedAdUnitId); }

}  // namespace game
