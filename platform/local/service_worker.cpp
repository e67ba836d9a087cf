/*
 * Runs scheduled callbacks on one thread, earliest due time first. Schedule pushes onto a heap
 * under the mutex, and Loop takes due events off through RunDue. On the frames clock AdvanceTo
 * moves the time, issues a ticket and blocks until the worker has served it. On the real-time
 * clock the worker sleeps until the earliest event is due or a new one arrives.
 */
#include "platform/local/service_worker.h"

#include <algorithm>

namespace platform {
namespace {

// A min-heap on (due, sequence): equal times keep the order they were scheduled in.
bool EventAfter(const auto& a, const auto& b) {
  // The standard heap keeps its greatest element in front, so the comparison is reversed to bring
  // the earliest event there.
  if (a.due != b.due) return a.due > b.due;
  return a.sequence > b.sequence;
}

}  // namespace

ServiceWorker::ServiceWorker(Clock clock) : clock_(clock), start_(std::chrono::steady_clock::now()) {
  thread_ = std::thread([this] { Loop(); });
}

ServiceWorker::~ServiceWorker() { Shutdown(); }

double ServiceWorker::NowLocked() const {
  if (clock_ == Clock::Frames) return frameClock_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double ServiceWorker::Now() const {
  std::lock_guard lock(mutex_);
  return NowLocked();
}

bool ServiceWorker::stopped() const {
  std::lock_guard lock(mutex_);
  return stopping_;
}

void ServiceWorker::Schedule(double due, std::function<void()> run) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  events_.push_back(Event{due, nextSequence_++, std::move(run)});
  std::push_heap(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return EventAfter(a, b); });
  if (clock_ == Clock::RealTime) {
    woken_ = true;
    wake_.notify_all();
  }
}

void ServiceWorker::AdvanceTo(double seconds) {
  if (clock_ != Clock::Frames || OnWorker()) return;
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  // The clock never goes back, but a repeated time still runs events scheduled since that are
  // already due.
  if (seconds > frameClock_) frameClock_ = seconds;
  // Nothing due yet: the worker would find nothing to run, so it is not woken (a wake and
  // its wait cost two thread switches every frame).
  if (events_.empty() || events_.front().due > frameClock_ + kDueSlack) return;
  const uint64_t ticket = ++ticksRequested_;
  wake_.notify_all();
  tickDone_.wait(lock, [&] { return ticksDone_ >= ticket || stopping_; });
}

bool ServiceWorker::Shutdown() {
  // The worker cannot join itself.
  if (OnWorker()) return false;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  tickDone_.notify_all();
  if (thread_.joinable()) thread_.join();
  return true;
}

void ServiceWorker::Loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (clock_ == Clock::Frames) {
      wake_.wait(lock, [&] { return stopping_ || ticksRequested_ > ticksDone_; });
      if (stopping_) break;
      // Read before the events run, because the lock is released meanwhile: if ticket 6 is
      // requested while 5 is served, ticksDone_ becomes 5 and the loop goes round again.
      const uint64_t ticket = ticksRequested_;
      RunDue(lock, frameClock_);
      ticksDone_ = ticket;
      tickDone_.notify_all();
      continue;
    }
    RunDue(lock, NowLocked());
    if (stopping_) break;
    // The lock is held from here until the wait, so a later Schedule sets this again and ends the
    // sleep.
    woken_ = false;
    if (events_.empty()) {
      wake_.wait(lock, [&] { return stopping_ || woken_; });
    } else {
      const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(events_.front().due));
      wake_.wait_until(lock, due, [&] { return stopping_ || woken_; });
    }
  }
}

void ServiceWorker::RunDue(std::unique_lock<std::mutex>& lock, double now) {
  const auto after = [](const Event& a, const Event& b) { return EventAfter(a, b); };
  while (!stopping_ && !events_.empty() && events_.front().due <= now + kDueSlack) {
    std::pop_heap(events_.begin(), events_.end(), after);
    // Moved out before unlocking, since Schedule may reallocate the vector while the event runs.
    std::function<void()> run = std::move(events_.back().run);
    events_.pop_back();
    lock.unlock();
    run();
    run = nullptr;  // what it holds goes before the lock is taken again
    lock.lock();
  }
}

}  // namespace platform
