/*
 * Counts down in frame time to the next permitted interstitial and judges, when the game resumes,
 * whether an app-open ad is due. ShowInter restarts the countdown and moves aoaStopTime ahead
 * before its delayed request reaches AdsManager, which writes the same two fields for a rewarded
 * ad. The next resume compares the clock with aoaStopTime and then sets it to the present.
 */
#include "services/ad_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/time_support.h"
#include "services/ads_manager.h"
#include "services/attribution_manager.h"
#include "services/partner_event.h"
#include "catalog/remote_config_data.h"

namespace game {
namespace {

int LongInterCountdown() { return AdsManager::SharedRemoteConfig().ads.LongInterCountdown(); }

}  // namespace

int32_t AdController::FarFuture(int32_t now) {
  // Added in 64 bits and capped, so a late clock can't wrap to a negative mark: 2147480000 + 10000
  // gives 2147483647.
  const int64_t later = static_cast<int64_t>(now) + kOwnAdStopSeconds;
  return static_cast<int32_t>(std::min<int64_t>(later, std::numeric_limits<int32_t>::max()));
}

void AdController::Setup() {
  interInterval = 100000;
  aoaStopTime = TimeSupport::CurrentTimeInSecond();
  gameTime = aoaStopTime;
}

void AdController::Update() {
  interInterval -= static_cast<float>(platform::Time().deltaTime);
  if (isInterReady || interInterval >= 0) return;
  isInterReady = true;
  AttributionManager::SendPartnerEvent(PartnerEvent::inter_pass_capping);
  AdsMediation* mediation = AdsManager::HasInstance() ? AdsManager::Instance()->Mediation() : nullptr;
  if (mediation && mediation->IsInterstitialAdReady()) AttributionManager::SendPartnerEvent(PartnerEvent::inter_available);
}

void AdController::ShowInter(float delay) {
  if (interInterval >= 0) return;
  interInterval = static_cast<float>(LongInterCountdown());
  aoaStopTime = FarFuture(TimeSupport::CurrentTimeInSecond());
  Invoke([this] { InvokeInter(); }, delay);
}

void AdController::InvokeInter() { AdsManager::ShowInterAd(); }

void AdController::OnApplicationPause(bool paused) {
  if (paused) return;
  const int64_t now = TimeSupport::CurrentTimeInSecond();
  if (now - gameTime < kNoAppOpenAfterStartSeconds) return;
  // A mark set ahead makes the difference negative: 100 seconds after FarFuture it is -9900, below
  // any non-negative cap, so no ad is asked for.
  if (now - aoaStopTime > AdsManager::SharedRemoteConfig().OpenAdCappingTime()) {
    if (AdsManager::HasInstance()) AdsManager::Instance()->ShowDisplayedAOA();
    interInterval = static_cast<float>(LongInterCountdown());
  }
  aoaStopTime = static_cast<int32_t>(now);
}

}  // namespace game
