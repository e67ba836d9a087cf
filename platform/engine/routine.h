#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   Routine ie_Blink() {
//     co_await WaitSeconds(0.5f);   // game time: stands still at time scale 0
//     co_await WaitRealtime(1.0f);  // real time
//     co_await NextFrame();
//     co_await WaitUntil([&] { return ready; });
//     co_await ie_Other();          // runs another routine inline and waits for its end
//   }
//   RoutineHandle h = component->StartRoutine(ie_Blink());
//
// A started routine runs at once up to its first wait, like a function call. Every wait
// resumes no earlier than the next frame. A routine ends when its body returns, when it is
// stopped through its handle, or when its owner is deactivated or destroyed.
//
// A coroutine's parameters live in its frame, but a lambda's captures live in the lambda
// object: a capturing lambda coroutine must outlive its routine. Pass state as parameters.
// GCC 12 also destroys the captures of a lambda inside a temporary awaitable twice
// (`co_await WaitUntil([p = shared] {...})`): name the awaitable first when it captures
// anything that owns memory.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class Component;
class Routines;
struct RoutineState;

// What a suspended routine waits for.
struct Wait {
  enum class Kind { NextFrame, GameTime, RealTime, Condition, Routine } kind = Kind::NextFrame;
  double until = 0;                   // GameTime / RealTime: resume once the clock reaches this
  std::function<bool()> condition;    // Condition: resume once it holds
  std::weak_ptr<RoutineState> other;  // Routine: resume once it has ended
  long long frame = 0;                // the frame the wait began in
};

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if any
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  std::coroutine_handle<promise_type> handle() const { return handle_; }

  // Awaiting a routine runs it inside the awaiting one and resumes the caller when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
    handle_.promise().continuation = caller;
    return handle_;
  }
  void await_resume();

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

// Names a started routine. A handle stays set after its routine has ended; `running()`
// tells whether it still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)), set_(true) {}
  bool empty() const { return !set_; }
  bool running() const;
  void reset() {
    state_.reset();
    set_ = false;
  }
  const std::weak_ptr<RoutineState>& state() const { return state_; }

  // Waiting on a handle resumes once that routine has ended (or at once if it has).
  bool await_ready() const noexcept { return !running(); }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}

 private:
  std::weak_ptr<RoutineState> state_;
  bool set_ = false;
  friend class Routines;
};

namespace detail {
// Parks the current routine on `wait`; used by the awaitables below.
void Suspend(std::coroutine_handle<> h, Wait wait);
}  // namespace detail

struct WaitSeconds {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitRealtime {
  double seconds;
  explicit WaitRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// The scheduler's record of one started routine.
struct RoutineState {
  Routine body;                    // the outermost coroutine; owns the nested ones
  std::coroutine_handle<> leaf;    // the innermost suspended coroutine, resumed next
  Wait wait;
  Component* owner = nullptr;      // valid while the routine runs: the owner stops it before it goes
  long long sequence = 0;          // start order
  bool finished = false;
  bool stopped = false;
  bool executing = false;
};

}  // namespace platform
