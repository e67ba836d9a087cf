// The worker thread that delivers what is due, and the draws of latencies, fills and networks.
#include "platform/local/local_ad_network.h"

#include <algorithm>

#include "platform/local/local_ad_network_names.h"
#include "platform/system/log.h"

namespace platform {

using local_ad_network::kDueSlack;
using local_ad_network::kNetworks;

namespace {

bool EventAfter(const auto& a, const auto& b) {
  // A min-heap on (due, sequence): equal times keep the order they were scheduled in.
  if (a.due != b.due) return a.due > b.due;
  return a.sequence > b.sequence;
}

}  // namespace

// ---------------------------------------------------------------- worker

void LocalAdNetwork::Schedule(double due, std::function<void()> run) {
  events_.push_back(Event{due, nextSequence_++, std::move(run)});
  std::push_heap(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return EventAfter(a, b); });
  if (config_.clock == LocalAdNetworkConfig::Clock::RealTime) {
    wakeFlag_ = true;
    wake_.notify_all();
  }
}

void LocalAdNetwork::WorkerLoop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (config_.clock == LocalAdNetworkConfig::Clock::Frames) {
      wake_.wait(lock, [&] { return stopping_ || ticksRequested_ > ticksDone_; });
      if (stopping_) break;
      const uint64_t ticket = ticksRequested_;
      RunDue(lock, frameClock_);
      ticksDone_ = ticket;
      tickDone_.notify_all();
    } else {
      RunDue(lock, RealSeconds());
      if (stopping_) break;
      wakeFlag_ = false;
      if (events_.empty()) {
        wake_.wait(lock, [&] { return stopping_ || wakeFlag_; });
      } else {
        const auto due = realStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(events_.front().due));
        wake_.wait_until(lock, due, [&] { return stopping_ || wakeFlag_; });
      }
    }
  }
}

void LocalAdNetwork::RunDue(std::unique_lock<std::mutex>& lock, double now) {
  const auto after = [](const Event& a, const Event& b) { return EventAfter(a, b); };
  for (;;) {
    // One event at a time, its notifications delivered before the next runs: what a
    // handler asks for (a reload) lands between them in a fixed place.
    while (pending_.empty() && !events_.empty() && events_.front().due <= now + kDueSlack) {
      std::pop_heap(events_.begin(), events_.end(), after);
      Event event = std::move(events_.back());
      events_.pop_back();
      event.run();
    }
    if (pending_.empty() || stopping_) return;
    std::vector<Delivery> deliveries;
    deliveries.swap(pending_);
    lock.unlock();
    Deliver(deliveries);
    lock.lock();
  }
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
