#pragma once
// Hands work from other threads (ad-service callbacks) to the main thread, where the
// dispatcher's tick runs it, first in first out. Create it on the main thread at start-up.
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/engine/engine.h"

namespace game {

class MainThreadDispatcher : public platform::Component {
 public:
  // The dispatcher; created on first use. Creation must happen on the main thread: a first
  // call from another thread logs an error and returns nullptr.
  static MainThreadDispatcher* Instance();

  // Any thread.
  void RunOnMainThread(std::function<void()> action);
  // Starts the routine on the dispatcher, from the main thread.
  void RunOnMainThread(std::function<platform::Routine()> routine);
  // Completes with true once the action ran, or fails with the error it raised.
  std::future<bool> RunOnMainThreadAsync(std::function<void()> action);

  // Actions waiting for the next drain.
  static size_t Pending();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void Enqueue(std::function<void()> action);

  static inline platform::Ref<MainThreadDispatcher> _instance;
  static inline std::thread::id mainThread_;
  static inline std::mutex queueLock_;
  static inline std::deque<std::function<void()>> _executionQueue;
};

// One owner's way onto the main thread from its service's threads: actions posted while it
// is open go to the dispatcher; once its owner closes it (going away, on the main thread)
// nothing more is handed over. Copies share the one gate, so a callback holds a copy.
class MainThreadHop {
 public:
  // Any thread.
  void Post(std::function<void()> action) const;
  // Main thread; waits for a post under way.
  void Close();

 private:
  struct Gate {
    std::mutex mutex;
    bool open = true;
  };
  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

}  // namespace game
