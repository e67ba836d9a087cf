#include "core/main_thread_dispatcher.h"

#include <exception>
#include <string>

#include "platform/system/log.h"

namespace game {

MainThreadDispatcher* MainThreadDispatcher::Instance() {
  if (_instance.empty()) {
    if (mainThread_ != std::thread::id() && std::this_thread::get_id() != mainThread_) {
      platform::log::Error("MainThreadDispatcher - first used off the main thread; create it at start-up");
      return nullptr;
    }
    if (!platform::Engine::HasCurrent()) {
      platform::log::Error("MainThreadDispatcher - no engine is running");
      return nullptr;
    }
    platform::SceneObject* object = platform::engine().CreateObject("Main Thread Dispatcher");
    object->AddComponent<MainThreadDispatcher>();
  }
  return _instance.get();
}

void MainThreadDispatcher::Awake() {
  if (_instance && _instance.get() != this) {
    platform::engine().Destroy(this);
    return;
  }
  _instance = platform::Ref<MainThreadDispatcher>(this);
  mainThread_ = std::this_thread::get_id();
  engine()->DontDestroyOnLoad(&gameObject());
}

void MainThreadDispatcher::OnDestroy() {
  if (_instance.get() != this) return;
  _instance.reset();
  decltype(_executionQueue) dropped;
  {
    std::lock_guard lock(queueLock_);
    dropped.swap(_executionQueue);
  }
  // Said, and the actions let go, with the lock released: a log sink may hand work to this queue.
  if (!dropped.empty())
    platform::log::Warning("MainThreadDispatcher - dropped " + std::to_string(dropped.size()) + " actions at shutdown");
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  std::lock_guard lock(queueLock_);
  _executionQueue.push_back(std::move(action));
}

size_t MainThreadDispatcher::Pending() {
  std::lock_guard lock(queueLock_);
  return _executionQueue.size();
}

void MainThreadDispatcher::RunOnMainThread(std::function<void()> action) { Enqueue(std::move(action)); }

namespace {
// Keeps the factory (and a capturing lambda's captures) alive as long as its routine runs.
platform::Routine Owned(std::function<platform::Routine()> factory) { co_await factory(); }
}  // namespace

void MainThreadDispatcher::RunOnMainThread(std::function<platform::Routine()> routine) {
  Enqueue([this, routine = std::move(routine)]() mutable {
    if (_instance.get() == this) StartRoutine(Owned(std::move(routine)));
  });
}

std::future<bool> MainThreadDispatcher::RunOnMainThreadAsync(std::function<void()> action) {
  auto promise = std::make_shared<std::promise<bool>>();
  std::future<bool> result = promise->get_future();
  Enqueue([promise, action = std::move(action)] {
    try {
      action();
    } catch (...) {
      promise->set_exception(std::current_exception());
      throw;  // ends this frame's drain, like any failing action
    }
    promise->set_value(true);
  });
  return result;
}

void MainThreadDispatcher::Update() {
  // Each action runs outside the lock, so it may queue more (which run in this same drain)
  // and other threads never wait on game code.
  for (;;) {
    std::function<void()> action;
    {
      std::lock_guard lock(queueLock_);
      if (_executionQueue.empty()) return;
      action = std::move(_executionQueue.front());
      _executionQueue.pop_front();
    }
    try {
      action();
    } catch (const std::exception& e) {
      platform::log::Error(std::string("MainThreadDispatcher - an action failed: ") + e.what());
      return;
    } catch (...) {
      platform::log::Error("MainThreadDispatcher - an action failed");
      return;
    }
  }
}

void MainThreadHop::Post(std::function<void()> action) const {
  std::lock_guard lock(gate_->mutex);
  if (!gate_->open) return;
  // The dispatcher was made on the main thread before any service thread ran, so this only
  // reads it.
  if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance())
    dispatcher->RunOnMainThread(std::move(action));
}

void MainThreadHop::Close() {
  std::lock_guard lock(gate_->mutex);
  gate_->open = false;
}

}  // namespace game
