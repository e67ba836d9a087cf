// Subscriptions to the network's callbacks, and its initialisation.
#include "platform/local/local_ad_network.h"

#include "platform/local/local_ad_network_names.h"
#include "platform/system/log.h"

namespace platform {

using local_ad_network::kPrefix;

// ---------------------------------------------------------------- subscriptions

AdMediationService::SubscriptionId LocalAdNetwork::SubscribeInitialized(std::function<void()> handler) {
  // The subscription list is guarded by deliverLock_, the lock Deliver holds while handlers run,
  // and not by mutex_.
  std::lock_guard guard(deliverLock_);
  const SubscriptionId id = nextSubscription_++;
  // The empty kind marks an initialisation subscriber. Notify compares kinds and therefore never
  // picks it for an ad callback.
  subscriptions_.push_back(Subscription{id, std::nullopt, {}, std::move(handler)});
  return id;
}

AdMediationService::SubscriptionId LocalAdNetwork::Subscribe(AdKind kind, AdServiceHandlers handlers) {
  std::lock_guard guard(deliverLock_);
  const SubscriptionId id = nextSubscription_++;
  subscriptions_.push_back(Subscription{id, kind, std::move(handlers), {}});
  return id;
}

void LocalAdNetwork::Unsubscribe(SubscriptionId id) {
  // Waits for a delivery in progress on the worker; from the worker itself it cannot wait.
  std::lock_guard guard(deliverLock_);
  // An id that is not in the list removes nothing. A handler that unsubscribes during a
  // notification affects the next one, as the current one walks a copy.
  std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

// ---------------------------------------------------------------- initialisation

void LocalAdNetwork::SetSdkKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  sdkKey_ = key;
}

// Lines are logged once mutex_ is let go: a log sink may call into the network.
void LocalAdNetwork::SetHasUserConsent(bool consent) {
  {
    std::lock_guard lock(mutex_);
    consent_ = consent;
  }
  log::Info(std::string(kPrefix) + "user consent: " + (consent ? "given" : "not given"));
}

void LocalAdNetwork::Initialize() {
  std::unique_lock lock(mutex_);
  // Only the first call counts; the flag is set under the lock, so two threads cannot both
  // schedule the initialisation.
  if (initializeCalled_) return;
  initializeCalled_ = true;
  const bool noKey = sdkKey_.empty();
  // The text is built while the lock protects the key and the consent, then logged after it is
  // released. A missing key only brings a warning, and initialisation goes on.
  const std::string said = std::string(kPrefix) + "initialising with key " + MaskedId(sdkKey_) +
                           (consent_ ? "" : ", no consent signal");
  lock.unlock();
  if (noKey) log::Warning(std::string(kPrefix) + "no service key set (ads.sdk_key)");
  log::Info(said);
  lock.lock();
  Schedule(ClockNow() + config_.initLatency, [this] {
    initialized_ = true;
    // Delivered after mutex_ is released and initialized_ is set, so a handler can call
    // IsInitialized and get true, or start loading at once.
    pending_.push_back([this] {
      const std::vector<Subscription> subscribers = subscriptions_;
      for (const auto& s : subscribers)
        if (!s.kind && s.initialized) s.initialized();
    });
  });
}

bool LocalAdNetwork::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

}  // namespace platform
