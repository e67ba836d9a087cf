// What the worker runs and delivers, and the draws of latencies, fills and networks.
#include "platform/local/local_ad_network.h"

#include <algorithm>

#include "platform/local/local_ad_network_names.h"
#include "platform/system/log.h"

namespace platform {

using local_ad_network::kNetworks;

// ---------------------------------------------------------------- worker

void LocalAdNetwork::Schedule(double due, std::function<void()> run) {
  worker_.Schedule(due, [this, run = std::move(run)] { RunEvent(run); });
}

void LocalAdNetwork::RunEvent(const std::function<void()>& run) {
  // One event at a time, its notifications delivered before the next runs: what a handler
  // asks for (a reload) lands between them in a fixed place.
  std::vector<Delivery> deliveries;
  {
    std::lock_guard lock(mutex_);
    run();
    deliveries.swap(pending_);
  }
  if (!deliveries.empty()) Deliver(deliveries);
}

void LocalAdNetwork::Deliver(std::vector<Delivery>& deliveries) {
  std::lock_guard guard(deliverLock_);
  for (auto& delivery : deliveries) delivery();
}

void LocalAdNetwork::Notify(AdKind kind, std::function<void(const AdServiceHandlers&)> call) {
  pending_.push_back([this, kind, call = std::move(call)] {
    // A copy: a handler may subscribe or unsubscribe while we go through the list.
    const std::vector<Subscription> subscribers = subscriptions_;
    for (const auto& s : subscribers)
      if (s.kind == kind) call(s.handlers);
  });
}

// ---------------------------------------------------------------- draws

double LocalAdNetwork::Draw() { return static_cast<double>(random_.Next() >> 11) * 0x1.0p-53; }

double LocalAdNetwork::LoadLatency() {
  const double jitter = (Draw() * 2 - 1) * config_.loadJitter;
  return std::max(0.05, config_.loadLatency + jitter);
}

std::string LocalAdNetwork::PickNetwork() {
  const auto index = static_cast<size_t>(Draw() * static_cast<double>(kNetworks.size()));
  return std::string(kNetworks[std::min(index, kNetworks.size() - 1)]);
}

AdServiceError LocalAdNetwork::Error(int code, std::string message, std::string info) {
  return AdServiceError{code, std::move(message), std::move(info)};
}

}  // namespace platform
