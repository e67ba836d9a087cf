// The worker the local stand-ins answer from: events run on its own thread in due order (the
// order they were scheduled in at equal times), an event may schedule more, and on the frames
// clock AdvanceTo returns once everything due has run.
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/local/service_worker.h"

namespace {

using platform::ServiceWorker;

class Journal {
 public:
  void Add(std::string what) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(what));
  }
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

TEST(ServiceWorker, OnTheFramesClockEventsRunOnItsThreadInDueOrderAsTheClockReachesThem) {
  ServiceWorker worker(ServiceWorker::Clock::Frames);
  Journal journal;
  std::atomic<bool> offMain{true};
  const auto main = std::this_thread::get_id();
  const auto note = [&](std::string what) {
    return [&, what] {
      if (std::this_thread::get_id() == main) offMain = false;
      journal.Add(what);
    };
  };
  worker.Schedule(2.0, note("b"));
  worker.Schedule(1.0, note("a"));
  worker.Schedule(2.0, note("c"));  // same time as b: after it
  worker.Schedule(1.5, [&] {
    journal.Add("x");
    worker.Schedule(1.5, note("y"));  // due at once: in the same advance
    worker.Schedule(9.0, note("z"));
  });
  worker.AdvanceTo(0.5);
  EXPECT_TRUE(journal.lines().empty());
  worker.AdvanceTo(1.6);
  EXPECT_EQ(journal.lines(), (std::vector<std::string>{"a", "x", "y"}));
  worker.AdvanceTo(2.0);
  EXPECT_EQ(journal.lines(), (std::vector<std::string>{"a", "x", "y", "b", "c"}));
  EXPECT_DOUBLE_EQ(worker.Now(), 2.0);
  worker.AdvanceTo(1.0);
  EXPECT_DOUBLE_EQ(worker.Now(), 2.0) << "the clock never runs back";
  EXPECT_TRUE(offMain);
}

TEST(ServiceWorker, OnTheRealClockItSleepsUntilTheNextEventIsDue) {
  ServiceWorker worker(ServiceWorker::Clock::RealTime);
  std::atomic<int> ran{0};
  const double start = worker.Now();
  worker.Schedule(start + 0.05, [&] { ++ran; });
  worker.Schedule(start + 0.02, [&] { ++ran; });
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ran < 2 && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(ran, 2) << "the events did not run within 5 s";
  EXPECT_GE(worker.Now() - start, 0.05);
}

TEST(ServiceWorker, ShutdownStopsItOnceAndIsRefusedFromAnEvent) {
  ServiceWorker worker(ServiceWorker::Clock::Frames);
  std::atomic<bool> refused{false};
  worker.Schedule(1.0, [&] { refused = !worker.Shutdown(); });
  worker.AdvanceTo(1.0);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(worker.Shutdown());
  EXPECT_TRUE(worker.stopped());
  worker.Schedule(2.0, [] { ADD_FAILURE() << "ran after the shutdown"; });
  worker.AdvanceTo(3.0);
  EXPECT_TRUE(worker.Shutdown()) << "twice is fine";
}

}  // namespace
