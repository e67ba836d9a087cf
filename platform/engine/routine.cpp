/*
 * Schedules coroutines cooperatively: Start runs a routine to its first wait, and Step later
 * resumes those whose wait is over. An awaitable calls detail::Suspend, which finds the current
 * routine on the thread's running_ stack and records its wait and the innermost coroutine to
 * resume. Run pushes and pops that stack around a resume, then finishes the routine if its body
 * ended or a stop was requested meanwhile. Finished records stay in list_ until the end of a Step.
 */
#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/system/log.h"

namespace platform {
namespace {

// The routines running on this thread, innermost last (a routine may start another).
struct Running {
  RoutineState* state;
  const FrameTime* time;
};
thread_local std::vector<Running> running_;

bool IsOver(const Wait& wait, const FrameTime& time) {
  // Applies to all kinds: a wait begun in frame 10 cannot end before frame 11, even for zero
  // seconds or a condition that already holds.
  if (time.frameCount <= wait.frame) return false;
  // Absorbs rounding in summed clock times: a wait until 2.5 also ends at 2.4999999995.
  constexpr double kEpsilon = 1e-9;
  switch (wait.kind) {
    case Wait::Kind::NextFrame: return true;
    case Wait::Kind::GameTime: return time.time + kEpsilon >= wait.until;
    case Wait::Kind::RealTime: return time.unscaledTime + kEpsilon >= wait.until;
    case Wait::Kind::Condition: return !wait.condition || wait.condition();
    case Wait::Kind::Routine: {
      // The link is weak, so a record that is already gone counts as ended.
      auto other = wait.other.lock();
      return !other || other->finished || other->stopped;
    }
  }
  return true;
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // Returning the awaiting coroutine's handle resumes it directly, in the same frame; an outermost
  // routine has none, and control goes back to Run.
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

void Routine::await_resume() {
  // Raises a nested routine's error at the caller's co_await, where it can be caught; uncaught, it
  // climbs to the outermost body and Run logs it.
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

bool RoutineHandle::running() const {
  auto s = state_.lock();
  return s && !s->finished && !s->stopped;
}

void RoutineHandle::await_suspend(std::coroutine_handle<> h) const {
  Wait wait;
  wait.kind = Wait::Kind::Routine;
  wait.other = state_;
  detail::Suspend(h, std::move(wait));
}

namespace detail {
void Suspend(std::coroutine_handle<> h, Wait wait) {
  if (running_.empty()) {
    log::Error("Routine - a wait was awaited outside a started routine");
    return;
  }
  Running& r = running_.back();
  wait.frame = r.time->frameCount;
  // The leaf may be a nested coroutine, so resuming continues at the wait itself rather than in
  // the outermost body.
  r.state->leaf = h;
  r.state->wait = std::move(wait);
}
}  // namespace detail

namespace {
const FrameTime& NowTime() {
  static const FrameTime kZero;
  return running_.empty() ? kZero : *running_.back().time;
}
}  // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
  Wait w;
  w.kind = Wait::Kind::GameTime;
  w.until = NowTime().time + seconds;
  detail::Suspend(h, std::move(w));
}

void WaitRealtime::await_suspend(std::coroutine_handle<> h) const {
  Wait w;
  w.kind = Wait::Kind::RealTime;
  w.until = NowTime().unscaledTime + seconds;
  detail::Suspend(h, std::move(w));
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const { detail::Suspend(h, Wait{}); }

void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
  Wait w;
  w.kind = Wait::Kind::Condition;
  w.condition = condition;
  detail::Suspend(h, std::move(w));
}

RoutineState* Routines::Current() { return running_.empty() ? nullptr : running_.back().state; }
const FrameTime* Routines::CurrentTime() { return running_.empty() ? nullptr : running_.back().time; }

RoutineHandle Routines::Start(Component* owner, Routine routine, const FrameTime& time) {
  if (!routine.valid()) return {};
  auto state = std::make_shared<RoutineState>();
  state->body = std::move(routine);
  state->leaf = state->body.handle();
  state->owner = owner;
  state->sequence = ++sequence_;
  // Listed before its first run, so a StopAllOf called from inside the body can find it.
  list_.push_back(state);
  RoutineHandle handle(state);
  Run(*state, time);
  return handle;
}

void Routines::Run(RoutineState& state, const FrameTime& time) {
  running_.push_back({&state, &time});
  state.executing = true;
  state.leaf.resume();
  state.executing = false;
  running_.pop_back();
  if (state.body.handle().done()) {
    if (auto error = state.body.handle().promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        log::Error(std::string("Routine - stopped by an error: ") + e.what());
      } catch (...) {
        log::Error("Routine - stopped by an unknown error");
      }
    }
    Finish(state);
  } else if (state.stopped) {
    // Stop only sets the flag while the body executes, since a running coroutine's frame must not
    // be destroyed; the cleanup happens here, once it has suspended.
    Finish(state);
  }
}

void Routines::Finish(RoutineState& state) {
  // Set before the frame is destroyed, so a destructor in it that stops this same routine returns
  // early. The leaf handle is invalid afterwards, and Step skips finished records.
  state.finished = true;
  state.owner = nullptr;
  state.wait = Wait{};
  // Destroying the outermost frame destroys every nested routine it awaits.
  state.body = Routine();
}

void Routines::Stop(const RoutineHandle& handle) {
  auto state = handle.state().lock();
  if (!state || state->finished) return;
  state->stopped = true;
  if (!state->executing) Finish(*state);
}

void Routines::StopAllOf(const Component* owner) {
  // Copy: finishing a routine destroys its frame, whose locals may stop others.
  auto snapshot = list_;
  for (auto& state : snapshot) {
    if (state->owner == owner && !state->finished) {
      state->stopped = true;
      if (!state->executing) Finish(*state);
    }
  }
}

void Routines::Step(const FrameTime& time) {
  // Routines started during this pass are appended beyond count; they already ran in Start and
  // wait for the next Step.
  const size_t count = list_.size();
  for (size_t i = 0; i < count && i < list_.size(); ++i) {
    auto state = list_[i];  // keep it alive while it runs
    // An executing routine is already on the call stack, and resuming a coroutine that is not
    // suspended is undefined.
    if (state->finished || state->stopped || state->executing) continue;
    if (IsOver(state->wait, time)) Run(*state, time);
  }
  list_.erase(std::remove_if(list_.begin(), list_.end(), [](const auto& s) { return s->finished; }), list_.end());
}

size_t Routines::running() const {
  // A routine stopped while executing still counts here until Run finishes it, although its handle
  // already reports it as not running.
  return static_cast<size_t>(std::count_if(list_.begin(), list_.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace platform
