/*
 * Checks when, where and in what order work handed to the dispatcher runs. Each test makes its own
 * engine and takes the dispatcher through Instance() on the test's thread, which so counts as the
 * main thread; engine.Step there runs what was queued. The actions write into locals captured by
 * reference, so those locals must outlive the last step that can run an action.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/main_thread_dispatcher.h"

using game::MainThreadDispatcher;

TEST(MainThreadDispatcher, ActionsFromManyThreadsRunOnceEachInTheirOrderOnTheMainThread) {
  platform::Engine engine;
  MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
  ASSERT_NE(dispatcher, nullptr);
  constexpr int kThreads = 4;
  constexpr int kPerThread = 500;
  const auto mainId = std::this_thread::get_id();
  std::vector<std::vector<int>> seen(kThreads);  // written on the main thread only
  std::atomic<int> offMain{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        // t and i are copied because the action runs later, when the loop has moved on. Each
        // thread's numbers go to their own list, so the order is checked per thread and not
        // between threads.
        dispatcher->RunOnMainThread([&, t, i] {
          if (std::this_thread::get_id() != mainId) ++offMain;
          seen[t].push_back(i);
        });
      }
    });
  }
  // Drain while the threads are still queueing.
  while (MainThreadDispatcher::Pending() > 0 || std::any_of(threads.begin(), threads.end(), [](auto& th) { return th.joinable(); })) {
    engine.Step(1.0 / 60);
    bool allDone = true;
    for (auto& th : threads) {
      if (th.joinable()) {
        allDone = false;
        break;
      }
    }
    if (allDone) break;
    // Reaching 4 * 500 = 2000 results means every action was queued and run, so the joins wait
    // only for threads about to end. Joined threads are no longer joinable, which lets the outer
    // loop stop.
    if (seen[0].size() + seen[1].size() + seen[2].size() + seen[3].size() >= static_cast<size_t>(kThreads * kPerThread)) {
      for (auto& th : threads) th.join();
    }
  }
  for (auto& th : threads)
    if (th.joinable()) th.join();
  engine.Step(1.0 / 60);
  EXPECT_EQ(offMain.load(), 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}

TEST(MainThreadDispatcher, WorkQueuedDuringADrainRunsInTheSameDrain) {
  platform::Engine engine;
  MainThreadDispatcher* d = MainThreadDispatcher::Instance();
  std::vector<int> order;
  d->RunOnMainThread([&] {
    order.push_back(1);
    // Queued while 1 runs, when 2 is already waiting, so it lands behind 2 and still runs in the
    // same step: 1, 2, 3.
    d->RunOnMainThread([&] { order.push_back(3); });
  });
  d->RunOnMainThread([&] { order.push_back(2); });
  engine.Step(1.0 / 60);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadDispatcher, AFailingActionFailsItsTaskAndEndsOnlyThatFramesDrain) {
  platform::Engine engine;
  MainThreadDispatcher* d = MainThreadDispatcher::Instance();
  std::future<bool> ok = d->RunOnMainThreadAsync([] {});
  std::future<bool> bad = d->RunOnMainThreadAsync([] { throw std::runtime_error("no fill"); });
  bool later = false;
  d->RunOnMainThread([&] { later = true; });
  engine.Step(1.0 / 60);
  // Both tasks end in the frame that drained them; one left open would block the test for good.
  ASSERT_EQ(ok.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "the action before the failing one";
  ASSERT_EQ(bad.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "the failing action";
  EXPECT_TRUE(ok.get());
  // get() rethrows what the action threw; the exception reaches the caller through the future and
  // not through engine.Step.
  EXPECT_THROW(bad.get(), std::runtime_error);
  EXPECT_FALSE(later) << "the rest waits for the next frame";
  engine.Step(1.0 / 60);
  EXPECT_TRUE(later);
}

TEST(MainThreadDispatcher, FirstUseFromAnotherThreadIsRefused) {
  platform::Engine engine;
  MainThreadDispatcher* first = MainThreadDispatcher::Instance();  // sets the main thread
  engine.Destroy(&first->gameObject());
  engine.Step(1.0 / 60);
  // A non-null marker that is never dereferenced: the check for null passes only if the worker's
  // call really returned null.
  MainThreadDispatcher* fromWorker = reinterpret_cast<MainThreadDispatcher*>(1);
  std::thread([&] { fromWorker = MainThreadDispatcher::Instance(); }).join();
  EXPECT_EQ(fromWorker, nullptr);
}

TEST(MainThreadDispatcher, RoutinesStartOnTheDispatcher) {
  platform::Engine engine;
  MainThreadDispatcher* d = MainThreadDispatcher::Instance();
  int steps = 0;
  // The explicit std::function type hands over a routine and not a plain action. It runs to
  // co_await in the first step, giving 1, and resumes in the next, giving 2.
  d->RunOnMainThread(std::function<platform::Routine()>([&]() -> platform::Routine {
    ++steps;
    co_await platform::NextFrame();
    ++steps;
  }));
  engine.Step(1.0 / 60);
  EXPECT_EQ(steps, 1);
  engine.Step(1.0 / 60);
  EXPECT_EQ(steps, 2);
}
