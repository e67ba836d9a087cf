#pragma once
// The thread a local stand-in answers from, with the clock it keeps. Events are scheduled
// for a time on that clock and run on the worker, one at a time, in due order (equal times
// in the order they were scheduled), never while the worker's own lock is held, so an event
// may schedule more and may take its owner's locks.
//
// Two clocks:
//  - Frames (headless, exact runs): the clock is the engine's unscaled time, handed over by
//    the main thread each frame with AdvanceTo, which returns once every event due by then
//    has run. The same frames therefore give the same answers in the same order, while the
//    answers still come from the worker thread.
//  - RealTime (window): a steady clock of its own; the worker sleeps until the next event
//    is due.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class ServiceWorker {
 public:
  enum class Clock { Frames, RealTime };

  // An event is due this close to its time: the frames clock adds up steps of 1/60 s.
  static constexpr double kDueSlack = 1e-9;

  explicit ServiceWorker(Clock clock);
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  Clock clock() const { return clock_; }
  // Seconds on the worker's clock; any thread.
  double Now() const;

  // Runs `run` on the worker once the clock reaches `due`. Any thread, events included.
  void Schedule(double due, std::function<void()> run);

  // Frames clock: moves the clock on to `seconds` and returns once every event due by then,
  // and every event those schedule that is due by then too, has run. Ignored on the
  // real-time clock and on the worker itself (it would wait for itself).
  void AdvanceTo(double seconds);

  // Stops the worker: no event runs any more. Idempotent; refused (false) from an event.
  bool Shutdown();
  bool stopped() const;
  bool OnWorker() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  struct Event {
    double due;
    uint64_t sequence;
    std::function<void()> run;
  };
  void Loop();
  double NowLocked() const;
  // Pops and runs every event due by `now`, letting go of the lock while each runs.
  void RunDue(std::unique_lock<std::mutex>& lock, double now);

  const Clock clock_;
  const std::chrono::steady_clock::time_point start_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;      // the worker: work or a tick arrived
  std::condition_variable tickDone_;  // AdvanceTo: the worker finished a tick
  bool stopping_ = false;
  bool woken_ = false;  // the real-time worker has new work
  uint64_t ticksRequested_ = 0;
  uint64_t ticksDone_ = 0;
  double frameClock_ = 0;
  std::vector<Event> events_;  // a min-heap on (due, sequence)
  uint64_t nextSequence_ = 1;
  std::thread thread_;
};

}  // namespace platform
