/*
 * Turns calls from the game and events from the mediation adapter into ad loads, shows and
 * tracking. Loader subscribes to the adapter and initialises it; OnInitialized then raises
 * _isAdsReady, without which the load methods return at once, and asks for the first rewarded ad
 * and interstitial. From there each of these two kinds runs in a loop: a loaded ad waits for a
 * show call, and its closing or failed display asks for the next one, while a failed load is
 * retried after a growing delay. App-open ads are different: a finished load leads straight to a
 * delayed show. The status of a kind decides whether a show or load call may go ahead, so handlers
 * and show methods have to agree on its values.
 */
#include "services/ads_manager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "catalog/remote_config_data.h"
#include "core/main_thread_dispatcher.h"
#include "core/notification_center.h"
#include "core/time_support.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/attribution_service.h"
#include "platform/system/log.h"
#include "platform/system/prefs.h"
#include "services/ad_controller.h"
#include "services/analytics_manager.h"
#include "services/attribution_manager.h"
#include "services/consent_flow.h"
#include "services/partner_event.h"

namespace game {
namespace {

namespace log = platform::log;

std::string Code(const AdErrorInfo& e) { return std::to_string(e.Code); }

// The three warnings of a failure: code, message, full information.
void WarnFailure(const std::string& code, const std::string& msg, const std::string& full, const AdErrorInfo& e) {
  log::Warning(code + Code(e));
  log::Warning(msg + e.Message);
  log::Warning(full + e.AdLoadFailureInfo);
}

// The static record is built on the first call and lives until the program ends, so callers may
// keep the reference that is returned.
const RemoteConfigData& BuiltInRemoteConfig() {
  static const RemoteConfigData defaults;
  return defaults;
}

}  // namespace

// ---------------------------------------------------------------- threads

template <class... Args>
auto AdsManager::OnMain(void (AdsManager::*handler)(Args...)) {
  // Runs on the service's thread: it touches nothing of the manager, it only hands over
  // copies of the arguments. The Ref is read on the main thread alone.
  return [hop = hop_, self = platform::Ref<AdsManager>(this), handler](const Args&... args) {
    // The arguments are copied into the posted closure because the service's references may be
    // gone by the time it runs. The Ref is tested only then, so an event that arrives after the
    // manager is destroyed is dropped.
    hop.Post([self, handler, args...]() {
      if (AdsManager* manager = self.get()) (manager->*handler)(args...);
    });
  };
}

void AdsManager::OnCreated() {
  // The dispatcher must exist before any callback can come from another thread.
  MainThreadDispatcher::Instance();
}

// Subscribe's handlers are not removed from the adapter here, so it can still call the OnMain
// wrappers afterwards. Each wrapper carries its own copy of the hop and a Ref, never a bare
// pointer to the manager.
void AdsManager::OnDestroyed() { hop_.Close(); }

// ---------------------------------------------------------------- start-up

AdsMediation* AdsManager::Mediation() {
  // The search runs only while the Ref is empty, so an adapter that goes away is looked up again
  // on the next call. The result can be null, with no engine or no adapter, and callers have to
  // test it.
  if (!_adsMediation && platform::Engine::HasCurrent()) {
    if (AdsMediation* found = platform::engine().FindComponent<AdsMediation>(true)) _adsMediation = found;
  }
  return _adsMediation.get();
}

const RemoteConfigData& AdsManager::RemoteConfig() const {
  return remoteConfigData ? *remoteConfigData : BuiltInRemoteConfig();
}

const RemoteConfigData& AdsManager::SharedRemoteConfig() {
  return HasInstance() ? Instance()->RemoteConfig() : BuiltInRemoteConfig();
}

void AdsManager::Configure() {
  if (!remoteConfigData) log::Warning("AdsManager - no remote config record; using the built-in values");
  // These two values are copied, so a later change of the remote record reaches them only through
  // another Configure. LongInterCountdown and open_ad_on_off are instead read from the record at
  // the moment they are needed.
  interstitialAdsCountdown = RemoteConfig().ads.InterstitialAdsCountdown();
  appOpenAdsDisplayDelay = RemoteConfig().ads.AdsOpenAppDelay();
}

platform::Routine AdsManager::Loader() {
  if (!ConsentFlow::HasConsentSetting()) {
    log::Warning("AdsManager - no consent setting");
    co_await ConsentFlow::ShowConsentFlowUI();
    // Asked a second time because the consent screen can finish without leaving a setting; in that
    // case nothing is initialised and no ready event is posted.
    if (!ConsentFlow::HasConsentSetting()) {
      log::Error("AdsManager - the player's consent could not be asked; ads stay off");
      co_return;
    }
  }
  // Tested after the wait for consent, since another run may have got past this point meanwhile.
  // Nothing in the loading path sets isLoading back to false, so the adapter is initialised once.
  if (isLoading || _isAdsReady) co_return;
  isLoading = true;
  Configure();
  MainThreadDispatcher::Instance();
  if (AdsMediation* mediation = Mediation()) {
    // The handlers go in before Initialize, so that no event raised during initialisation is
    // missed.
    Subscribe();
    mediation->Initialize(OnMain(&AdsManager::OnInitialized));
  } else {
    log::Error("AdsManager - no ad mediation adapter in the scene; ads stay off");
  }
  // This post happens timeOut seconds later whether or not the adapter has answered, even when
  // there is none, so that listeners do not wait for ever. OnInitialized posts the same event, so
  // a listener can get it twice and should ask IsAdsReady whether ads can be used.
  co_await platform::WaitSeconds(timeOut);
  Post(OnAdsManagerReadyEvent);
}

void AdsManager::Subscribe() {
  // Without this flag a second call would add every handler again, and each event would then be
  // handled and tracked twice.
  if (subscribed_) return;
  subscribed_ = true;
  // Dereferenced without a test: the caller must already have found an adapter, as Loader does.
  AdsMediation& m = *Mediation();
  auto& aoa = m.AppOpenCallbacks;
  aoa._onAdLoadedEvent.Add(OnMain(&AdsManager::OnAppOpenLoaded));
  aoa._onAdLoadFailedEvent.Add(OnMain(&AdsManager::OnAppOpenLoadFailed));
  aoa._onAdDisplayedEvent.Add(OnMain(&AdsManager::OnAppOpenDisplayed));
  aoa._onAdFailedToDisplayEvent.Add(OnMain(&AdsManager::OnAppOpenDisplayFailed));
  aoa._onAdRevenuePaidEvent.Add(OnMain(&AdsManager::OnAppOpenRevenue));
  auto& banner = m.BannerCallbacks;
  banner._onAdLoadedEvent.Add(OnMain(&AdsManager::OnBannerLoaded));
  banner._onAdLoadFailedEvent.Add(OnMain(&AdsManager::OnBannerLoadFailed));
  banner._onAdDisplayedEvent.Add(OnMain(&AdsManager::OnBannerDisplayed));
  banner._onAdFailedToDisplayEvent.Add(OnMain(&AdsManager::OnBannerDisplayFailed));
  banner._onAdRevenuePaidEvent.Add(OnMain(&AdsManager::OnBannerRevenue));
  auto& inter = m.InterstitialCallbacks;
  inter._onAdLoadedEvent.Add(OnMain(&AdsManager::OnInterLoaded));
  inter._onAdLoadFailedEvent.Add(OnMain(&AdsManager::OnInterLoadFailed));
  inter._onAdDisplayedEvent.Add(OnMain(&AdsManager::OnInterDisplayed));
  inter._onAdFailedToDisplayEvent.Add(OnMain(&AdsManager::OnInterDisplayFailed));
  // Only interstitials and rewarded ads listen for the hidden event, because their closing
  // restarts the interstitial gap and loads the next ad.
  inter._onAdHiddenEvent.Add(OnMain(&AdsManager::OnInterHidden));
  inter._onAdRevenuePaidEvent.Add(OnMain(&AdsManager::OnInterRevenue));
  inter._onAdClickedEvent.Add(OnMain(&AdsManager::OnInterClicked));
  auto& rewarded = m.RewardedAdCallbacks;
  rewarded._onAdLoadedEvent.Add(OnMain(&AdsManager::OnRewardedLoaded));
  rewarded._onAdLoadFailedEvent.Add(OnMain(&AdsManager::OnRewardedLoadFailed));
  rewarded._onAdDisplayedEvent.Add(OnMain(&AdsManager::OnRewardedDisplayed));
  rewarded._onAdFailedToDisplayEvent.Add(OnMain(&AdsManager::OnRewardedDisplayFailed));
  rewarded._onAdHiddenEvent.Add(OnMain(&AdsManager::OnRewardedHidden));
  rewarded._onAdReceivedRewardEvent.Add(OnMain(&AdsManager::OnRewardedReward));
  rewarded._onAdRevenuePaidEvent.Add(OnMain(&AdsManager::OnRewardedRevenue));
  rewarded._onAdClickedEvent.Add(OnMain(&AdsManager::OnRewardedClicked));
}

void AdsManager::OnInitialized() {
  // Must come before the two loads below, which do nothing while it is false.
  _isAdsReady = true;
  LoadRewardedAd();
  LoadInterAd();
  // A copy: an action may register another.
  const auto actions = OnPostInit;
  for (const auto& action : actions)
    if (action) action();
  // The gap starts here, so the first interstitial also has to wait: with a countdown of 25 and
  // this running at engine time 10, none shows before 35. The closure holds a Ref because the
  // manager may be gone when it runs.
  MainThreadDispatcher::Instance()->RunOnMainThread([self = platform::Ref<AdsManager>(this)] {
    if (!self) return;
    self->SetInterstitialGap();
    self->Post(OnAdsManagerReadyEvent);
  });
}

void AdsManager::Post(const char* name, std::any data) {
  NotificationCenter::DefaultCenter()->PostNotification(this, name, std::move(data));
}

// ---------------------------------------------------------------- loading

double AdsManager::RetryDelay(int attempt, int maxAttempt) {
  // Attempts outside 0..maxAttempt are clamped. With a maximum of 6, attempt 3 gives 2^3 = 8
  // seconds, attempt 9 gives 2^6 = 64, and a negative attempt gives 1.
  const int exponent = std::max(0, std::min(maxAttempt, attempt));
  return std::ldexp(1.0, exponent);
}

void AdsManager::LoadInterAd() {
  if (!_isAdsReady) return;
  log::Info("AdsManager LoadInterAd");
  AdsMediation* m = Mediation();
  if (!m) return;
  // An ad already there loads nothing and reports nothing: it is simply ready.
  if (m->IsInterstitialAdReady()) {
    // None stands for "nothing under way", and the show methods accept it just like Loaded. Left
    // at Loading, the ready ad would be refused by ShowInterAd.
    InterstitialAdStatus = AdStatus::None;
    return;
  }
  // Set before the request, so that the status written by the result's handler comes later and is
  // the one that stays.
  InterstitialAdStatus = AdStatus::Loading;
  m->LoadInterstitialAd();
}

void AdsManager::LoadRewardedAd() {
  if (!_isAdsReady) return;
  log::Info("AdsManager LoadRewardedAd");
  AdsMediation* m = Mediation();
  if (!m) return;
  if (m->IsRewardedAdReady()) {
    // The same rule as in LoadInterAd: an ad that is already there must not leave the status at
    // Loading, or ShowRewardedAd would turn it down.
    RewardedAdStatus = AdStatus::None;
    return;
  }
  RewardedAdStatus = AdStatus::Loading;
  m->LoadRewardedAd();
}

void AdsManager::ScheduleRetry(bool interstitial) {
  // The status stays Loading while the retry waits.
  if (interstitial) {
    // Counted up before the delay is worked out, so the first failure waits 2 seconds, then 4, 8
    // and so on up to 64 with the default maximum. The maximum caps the delay, not the number of
    // tries; the counter goes back to 0 when a load succeeds.
    ++interstitialRetryAttempt;
    Invoke([this] { LoadInterAd(); }, RetryDelay(interstitialRetryAttempt, interstitialAdMaxRetryAttempt));
  } else {
    ++rewardedAdRetryAttempt;
    Invoke([this] { LoadRewardedAd(); }, RetryDelay(rewardedAdRetryAttempt, rewardedAdMaxRetryAttempt));
  }
}

// ---------------------------------------------------------------- interstitial

bool AdsManager::CanShowInterstitialAd() const { return platform::Time().time >= nextInterstitialAdsShowTime; }

// Measured from the moment of the call, which comes after initialisation and when an interstitial
// or a rewarded ad closes. An ad closed at engine time 100 with a countdown of 25 blocks
// interstitials until 125.
void AdsManager::SetInterstitialGap() { nextInterstitialAdsShowTime = platform::Time().time + interstitialAdsCountdown; }

bool AdsManager::ShowInterAd() {
  log::Info("Ads manager - ShowInterstitialAd");
  // Sent for every call, before any check, so it counts requests rather than ads shown.
  AttributionManager::SendPartnerEvent(PartnerEvent::inter_call);
  AdsManager* self = Instance();
  // While a load or its retry is pending the status is Loading, and returning here keeps repeated
  // calls from starting further loads.
  if (self->InterstitialAdStatus != AdStatus::None && self->InterstitialAdStatus != AdStatus::Loaded) return false;
  AdsMediation* m = self->Mediation();
  if (!m || !m->IsInterstitialAdReady()) {
    // The status allowed a show but no ad is there, so this call is used to fetch one for a later
    // call.
    self->LoadInterAd();
    return false;
  }
  // True is returned although nothing is shown: the result says that an ad is ready, not that the
  // player will see it.
  if (!self->CanShowInterstitialAd()) return true;
  // The manager and the adapter are looked up again inside the closure, since either may have gone
  // by the time it runs.
  MainThreadDispatcher::Instance()->RunOnMainThread([ref = platform::Ref<AdsManager>(self)] {
    if (ref && ref->Mediation()) ref->Mediation()->ShowInterstitialAd();
  });
  return true;
}

void AdsManager::OnInterLoaded(std::string unit) {
  log::Info("AdsManager - Interstitial loaded");
  // The next failure starts again from the shortest delay.
  interstitialRetryAttempt = 0;
  InterstitialAdStatus = AdStatus::None;
  AnalyticsManager::OnInterAdLoadSuccess(unit);
}

void AdsManager::OnInterLoadFailed(std::string unit, AdErrorInfo error) {
  WarnFailure("AdsManager - Interstitial failed to load with error code: ",
              "AdsManager - Interstitial ad failed to load with error msg: ",
              "AdsManager - Interstitial ad failed to load with error full msg: ", error);
  AnalyticsManager::OnInterAdLoadFailed(unit, error.Code, error.Message);
  ScheduleRetry(true);
}

void AdsManager::OnInterDisplayFailed(std::string unit, AdErrorInfo error) {
  WarnFailure("Interstitial failed to display with error code: ", "Interstitial failed to display with error msg: ",
              "Interstitial failed to display with error full msg: ", error);
  AnalyticsManager::OnInterAdShowFailed(unit, error.Code, error.Message);
  // A failed display asks for a load at once, without the back-off of failed loads. If the adapter
  // still holds a ready ad, LoadInterAd only sets the status to None.
  LoadInterAd();
}

void AdsManager::OnInterDisplayed(std::string unit) {
  log::Warning("Interstitial displayed");
  AnalyticsManager::OnInterAdShowSuccess(unit);
  AttributionManager::SendPartnerEvent(PartnerEvent::inter_displayed);
}

void AdsManager::OnInterHidden(std::string) {
  log::Info("AdsManager - Interstitial dismissed");
  // The gap runs from the closing of the ad, so the time the player spends watching it does not
  // count.
  SetInterstitialGap();
  LoadInterAd();
}

void AdsManager::OnInterRevenue(std::string, AdRevenueInfo info) {
  log::Info("Interstitial revenue paid");
  RevenueTracking(std::move(info));
}

void AdsManager::OnInterClicked(std::string unit) {
  log::Warning("AdsManager - Interstitial clicked: " + platform::MaskedId(unit));
  AnalyticsManager::OnInterAdClicked(unit);
}

// ---------------------------------------------------------------- rewarded

bool AdsManager::ShowRewardedAd(std::function<void()> action) {
  AttributionManager::SendPartnerEvent(PartnerEvent::rw_call);
  AdsManager* self = Instance();
  const bool statusAllows =
      self->RewardedAdStatus == AdStatus::None || self->RewardedAdStatus == AdStatus::Loaded;
  AdsMediation* m = self->Mediation();
  if (statusAllows && m && m->IsRewardedAdReady()) {
    // Cleared before the new action is stored; otherwise a reward still armed from an earlier ad
    // would make Update run the new action before its own ad has been watched.
    self->needDoRewardAction = false;
    self->RewardAdsAction = std::move(action);
    const int longInter = self->RemoteConfig().ads.LongInterCountdown();
    if (AdController* controller = AdController::ins.get()) {
      // The far-off stop time keeps the return from this ad from earning an app-open ad, and the
      // longer countdown puts off the next interstitial that AdController asks for. Without a
      // controller in the scene the ad still shows.
      controller->aoaStopTime = AdController::FarFuture(TimeSupport::CurrentTimeInSecond());
      controller->interInterval = static_cast<float>(longInter);
    }
    MainThreadDispatcher::Instance()->RunOnMainThread([ref = platform::Ref<AdsManager>(self)] {
      if (ref && ref->Mediation()) ref->Mediation()->ShowRewardedAd();
    });
    return true;
  }
  // With a status that does not allow a show, such as Loading, a load or a retry is already
  // pending and no other is started.
  if (statusAllows) self->LoadRewardedAd();
  // `action` was moved from only in the branch above, which has returned, so it is still whole
  // here. Listeners receive it as a std::function<void()> inside the std::any.
  self->Post(OnRewardedAdNotAvailable, std::any(action));
  return false;
}

void AdsManager::Update() {
  // The reward of a finished ad, always on the main thread and a frame after it was reported.
  if (!needDoRewardAction || !RewardAdsAction) return;
  // A reward reported in frame 200 is held back while frameCount is 200 or less and runs in frame
  // 201 at the earliest.
  if (platform::Time().frameCount <= rewardArmedFrame_) return;
  needDoRewardAction = false;
  // Taken out before it runs: an action that asks for another ad keeps that ad's reward.
  auto action = std::move(RewardAdsAction);
  // A moved-from std::function has an unspecified content, so it is emptied explicitly; the tests
  // here and in OnRewardedReward rely on it being empty once the reward has run.
  RewardAdsAction = nullptr;
  action();
}

void AdsManager::OnRewardedLoaded(std::string unit) {
  log::Info("AdsManager - Rewarded ad loaded");
  // As for interstitials, a success ends the back-off and leaves the status at None, which
  // ShowRewardedAd accepts.
  rewardedAdRetryAttempt = 0;
  RewardedAdStatus = AdStatus::None;
  AnalyticsManager::OnRewardedAdLoadSuccess(unit);
  AttributionManager::SendPartnerEvent(PartnerEvent::rw_available);
}

void AdsManager::OnRewardedLoadFailed(std::string unit, AdErrorInfo error) {
  WarnFailure("AdsManager - Rewarded ad failed to load with error code: ",
              "AdsManager - Rewarded ad failed to load with error msg: ",
              "AdsManager - Rewarded ad failed to load with error full msg: ", error);
  AnalyticsManager::OnRewardedAdLoadFailed(unit, error.Code, error.Message);
  ScheduleRetry(false);
}

void AdsManager::OnRewardedDisplayFailed(std::string unit, AdErrorInfo error) {
  WarnFailure("AdsManager - Rewarded ad failed to display with error code: ",
              "AdsManager - Rewarded ad failed to display with error msg: ",
              "AdsManager - Rewarded ad failed to display with error full msg: ", error);
  AnalyticsManager::OnRewardedAdShowFailed(unit, error.Code, error.Message);
  // Loads again without a delay; the stored action stays until the next successful ShowRewardedAd
  // call replaces it.
  LoadRewardedAd();
}

void AdsManager::OnRewardedDisplayed(std::string unit) {
  log::Info("AdsManager - Rewarded ad displayed");
  AnalyticsManager::OnRewardedAdShowSuccess(unit);
  AttributionManager::SendPartnerEvent(PartnerEvent::rw_displayed);
}

// RewardAdsAction is left alone, so a reward reported after the ad has closed still finds its
// action. The interstitial gap restarts here too, which keeps an interstitial from following
// directly on a rewarded ad.
void AdsManager::OnRewardedHidden(std::string) {
  log::Info("Rewarded ad dismissed");
  SetInterstitialGap();
  LoadRewardedAd();
}

void AdsManager::OnRewardedReward(std::string unit, AdReward) {
  log::Info("Rewarded ad received reward");
  // Arms the action for Update instead of running it here. A repeated report before it runs only
  // moves the frame on, and one after it has run finds no action, so one ad's action runs once;
  // the analytics call below is made for each report.
  if (RewardAdsAction) {
    needDoRewardAction = true;
    rewardArmedFrame_ = platform::Time().frameCount;
  }
  AnalyticsManager::OnRewardedAdComplete(unit, "");
}

void AdsManager::OnRewardedRevenue(std::string, AdRevenueInfo info) {
  log::Info("Rewarded ad revenue paid");
  RevenueTracking(std::move(info));
}

void AdsManager::OnRewardedClicked(std::string unit) {
  log::Warning("AdsManager - OnRewardedAdClickedEvent: " + platform::MaskedId(unit));
  AnalyticsManager::OnRewardedAdClicked(unit);
}

// ---------------------------------------------------------------- banner

void AdsManager::ShowBanner(bool isShow) {
  log::Info(std::string("AdsManager - ShowBanner: ") + (isShow ? "True" : "False"));
  AdsManager* self = Instance();
  // A request made before initialisation is dropped, not remembered, so the caller has to ask
  // again once ads are ready.
  if (!self->_isAdsReady) return;
  if (isShow == self->isBannerShowing) return;
  AdsMediation* m = self->Mediation();
  if (!m) return;
  m->ShowBanner(isShow);
  // Records what was last asked of the adapter, not what it reported: the banner's event handlers
  // do not change it. A repeated request for the same state never reaches the adapter.
  self->isBannerShowing = isShow;
}

void AdsManager::OnBannerLoaded(std::string) { log::Info("AdsManager - Banner ad loaded"); }

// Banner failures are only logged; this class keeps no status for banners and schedules no retry.
void AdsManager::OnBannerLoadFailed(std::string, AdErrorInfo error) {
  WarnFailure("AdsManager - Banner ad failed to load with error code: ",
              "AdsManager - Banner ad failed to load with error msg: ",
              "AdsManager - Banner ad failed to load with error full msg: ", error);
}

void AdsManager::OnBannerDisplayed(std::string) { log::Info("AdsManager - Banner ad displayed"); }

void AdsManager::OnBannerDisplayFailed(std::string, AdErrorInfo error) {
  WarnFailure("AdsManager - Banner ad failed to display with error code: ",
              "AdsManager - Banner ad failed to display with error msg: ",
              "AdsManager - Banner ad failed to display with error full msg: ", error);
}

void AdsManager::OnBannerRevenue(std::string, AdRevenueInfo info) {
  log::Info("AdsManager - Banner ad revenue paid");
  RevenueTracking(std::move(info));
}

// ---------------------------------------------------------------- app-open

void AdsManager::LoadAppOpenAd() {
  AdsManager* self = Instance();
  platform::PreferenceStore* prefs = platform::engine().Get<platform::PreferenceStore>();
  if (!prefs) {
    log::Warning("AdsManager - no preference store; no app-open ad");
    return;
  }
  // The first launch that gets here only marks itself; only the key's presence counts.
  if (!prefs->HasKey(self->appOpenAdsFirstSessionKey)) {
    prefs->SetString(self->appOpenAdsFirstSessionKey, TimeSupport::CurrentDateTimeText());
    return;
  }
  // Only a status of None lets this path load. After a failure or a display the status is
  // something else, and ShowDisplayedAOA is what starts a new round.
  if (!self->_isAdsReady || self->appOpenAdStatus != AdStatus::None) return;
  log::Info("AdsManager - OpenAds started to load");
  AdsMediation* m = self->Mediation();
  if (!m || m->IsAppOpenAdReady()) return;
  self->appOpenAdStatus = AdStatus::Loading;
  m->LoadAppOpenAd();
}

void AdsManager::ShowDisplayedAOA() {
  // Read at every call, so switching the remote value off takes effect at the next call without
  // another Configure.
  if (!RemoteConfig().open_ad_on_off) return;
  AdsMediation* m = Mediation();
  if (!m) return;
  if (m->IsAppOpenAdReady()) {
    // Loading it again would report nothing and leave the status at Loading for good: the
    // ad that is there is shown instead, on the same delay as a fresh one.
    appOpenAdStatus = AdStatus::Loaded;
    Invoke([this] { ShowAppOpenAd(); }, appOpenAdsDisplayDelay);
    return;
  }
  // Overwrites any earlier status on purpose: left at Displayed, it would make ShowAppOpenAd
  // refuse the new ad.
  appOpenAdStatus = AdStatus::Loading;
  m->LoadAppOpenAd();
}

void AdsManager::ShowAppOpenAd() {
  AdsMediation* m = Mediation();
  // Everything is tested again because this usually runs from a timer. When two delayed calls are
  // pending, the one that comes after the ad was displayed finds Displayed and stops.
  if (appOpenAdStatus == AdStatus::Displayed || !m || !m->IsAppOpenAdReady()) return;
  MainThreadDispatcher::Instance()->RunOnMainThread([ref = platform::Ref<AdsManager>(this)] {
    if (!ref || !ref->Mediation()) return;
    // Our own full-screen ad: the return to the game that follows earns no app-open ad.
    if (AdController* controller = AdController::ins.get())
      controller->aoaStopTime = AdController::FarFuture(TimeSupport::CurrentTimeInSecond());
    ref->Mediation()->ShowAppOpenAd();
  });
}

void AdsManager::OnAppOpenLoaded(std::string) {
  log::Info("AdsManager - OpenAds loaded");
  // Every successful load ends in a show after appOpenAdsDisplayDelay seconds, so asking for an
  // app-open load also means asking to show it.
  appOpenAdStatus = AdStatus::Loaded;
  MainThreadDispatcher::Instance()->RunOnMainThread([ref = platform::Ref<AdsManager>(this)] {
    if (ref) ref->Invoke([m = ref.get()] { m->ShowAppOpenAd(); }, ref->appOpenAdsDisplayDelay);
  });
}

void AdsManager::OnAppOpenLoadFailed(std::string, AdErrorInfo error) {
  WarnFailure("AdsManager - OpenAds ad failed to load with error code: ",
              "AdsManager - OpenAds ad failed to load with error msg: ",
              "AdsManager - OpenAds ad failed to load with error full msg: ", error);
  // Unlike the interstitial and rewarded kinds there is no retry: the status stays Failed until
  // ShowDisplayedAOA is called again.
  appOpenAdStatus = AdStatus::Failed;
}

void AdsManager::OnAppOpenDisplayed(std::string) {
  log::Info("AdsManager - OpenAds displayed");
  appOpenAdStatus = AdStatus::Displayed;
}

void AdsManager::OnAppOpenDisplayFailed(std::string, AdErrorInfo error) {
  WarnFailure("AdsManager - OpenAds failed to display with error code: ",
              "AdsManager - OpenAds failed to display with error msg: ",
              "AdsManager - OpenAds failed to display with error full msg: ", error);
  appOpenAdStatus = AdStatus::DisplayFailed;
}

void AdsManager::OnAppOpenRevenue(std::string, AdRevenueInfo info) {
  log::Info("AdsManager - OpenAds revenue paid");
  RevenueTracking(std::move(info));
}

// ---------------------------------------------------------------- revenue

void AdsManager::RevenueTracking(AdRevenueInfo info) {
  // Not-a-number, infinite and negative amounts are dropped before any receiver sees them, since
  // one bad amount would spoil a sum. Zero is accepted.
  if (!std::isfinite(info.Value) || info.Value < 0) {
    std::ostringstream text;
    text << "AdsManager - revenue " << info.Value << " from " << info.AdSource << " (" << info.AdFormat
         << ") is not a valid amount; dropped";
    log::Warning(text.str());
    return;
  }
  // Filled in before the first use, so all receivers below report the same currency. `info` is a
  // copy, so the change stays in this method.
  if (info.Currency.empty()) info.Currency = revenueCurrency;

  platform::AttributionAdRevenue revenue(info.AdPlatform);
  revenue.SetRevenue(info.Value, info.Currency);
  revenue.network = info.AdSource;
  revenue.unit = info.AdUnitName;
  revenue.placement = info.Placement;
  AttributionManager::AdRevenueTracking(revenue);

  platform::PartnerAdRevenue partner;
  partner.monetizationNetwork = info.AdSource;
  // The partner gets this fixed name, while the other two receivers are given the platform name
  // that came with the impression.
  partner.mediationNetwork = kPartnerMediationNetwork;
  partner.revenue = info.Value;
  partner.currency = info.Currency;
  AttributionManager::PartnerAdRevenueTracking(partner);

  AnalyticsManager::AdImpression(info.AdPlatform, info.AdSource, info.AdUnitName, info.AdFormat, info.Value,
                                 info.Currency);
}

// ---------------------------------------------------------------- the rest

bool AdsManager::IsAdsReady() { return Instance()->_isAdsReady; }

// Only appends to the list. The actions are run by OnInitialized, so they should be registered
// before the adapter reports that it is initialised.
void AdsManager::RegisterOnPostInit(std::function<void()> action) { Instance()->OnPostInit.push_back(std::move(action)); }

}  // namespace game
