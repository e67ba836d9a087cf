#pragma once
// The remote-configuration service: default values registered by the game, values fetched
// from a server, activated on request, read back by key.
//
// Every asynchronous operation returns a ServiceTask. Its continuations run on the main
// thread between frames (in the Loads phase of a frame, never inside the call that added
// them), whichever thread finished the work.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Engine;

// Runs handed-over work on the main thread, in the Loads phase of the engine's next frame.
class MainThreadContinuations {
 public:
  static std::shared_ptr<MainThreadContinuations> Create(Engine& engine);
  ~MainThreadContinuations();
  MainThreadContinuations(const MainThreadContinuations&) = delete;
  MainThreadContinuations& operator=(const MainThreadContinuations&) = delete;

  // Any thread.
  void Post(std::function<void()> work);
  size_t pending() const;
  // Main thread: runs in every Loads phase before the posted work, so what it finishes is
  // handed over in the same phase. The service that owns the queue polls its work here.
  void SetPoll(std::function<void()> poll);

 private:
  MainThreadContinuations() = default;
  void Drain();

  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::function<void()> poll_;
};

enum class TaskStatus { Pending, Completed, Faulted, Canceled };

// One asynchronous service call. The service finishes it from any thread; continuations
// added before or after that run once, on the main thread, in the order they were added.
template <class R>
class ServiceTask : public std::enable_shared_from_this<ServiceTask<R>> {
 public:
  using Ptr = std::shared_ptr<ServiceTask>;
  using Continuation = std::function<void(const Ptr&)>;

  // The task holds the queue weakly: once the queue is gone, continuations are dropped.
  explicit ServiceTask(const std::shared_ptr<MainThreadContinuations>& mainThread) : mainThread_(mainThread) {}

  TaskStatus status() const {
    std::lock_guard lock(mutex_);
    return status_;
  }
  // Ended in any way (completed, faulted or cancelled).
  bool IsCompleted() const { return status() != TaskStatus::Pending; }
  bool IsCompletedSuccessfully() const { return status() == TaskStatus::Completed; }
  bool IsFaulted() const { return status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return status() == TaskStatus::Canceled; }
  // The value of a completed task; a default value otherwise.
  R result() const {
    std::lock_guard lock(mutex_);
    return result_;
  }
  std::string error() const {
    std::lock_guard lock(mutex_);
    return error_;
  }

  void ContinueOnMainThread(Continuation continuation) {
    bool ended;
    {
      std::lock_guard lock(mutex_);
      ended = status_ != TaskStatus::Pending;
      if (!ended) continuations_.push_back(std::move(continuation));
    }
    if (ended) Schedule(std::move(continuation));
  }

  // Producer side; the first of these wins, later calls are ignored.
  void Complete(R value) { Finish(TaskStatus::Completed, std::move(value), {}); }
  void Fail(std::string why) { Finish(TaskStatus::Faulted, R{}, std::move(why)); }
  void Cancel() { Finish(TaskStatus::Canceled, R{}, "cancelled"); }

 private:
  void Finish(TaskStatus status, R value, std::string why) {
    std::vector<Continuation> waiting;
    {
      std::lock_guard lock(mutex_);
      if (status_ != TaskStatus::Pending) return;
      status_ = status;
      result_ = std::move(value);
      error_ = std::move(why);
      waiting.swap(continuations_);
    }
    for (auto& c : waiting) Schedule(std::move(c));
  }
  void Schedule(Continuation continuation) {
    if (auto queue = mainThread_.lock()) {
      queue->Post([self = this->shared_from_this(), c = std::move(continuation)] { c(self); });
    }
  }

  std::weak_ptr<MainThreadContinuations> mainThread_;
  mutable std::mutex mutex_;
  TaskStatus status_ = TaskStatus::Pending;
  R result_{};
  std::string error_;
  std::vector<Continuation> continuations_;
};

// What the service needs from the device before it can work.
enum class DependencyStatus { Available, Disabled, Invalid, Missing, PermissionDenied, Updating, UpdateRequired, Other };
std::string_view DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);  // any case

enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { Other, Throttled, Error };
std::string_view LastFetchStatusName(LastFetchStatus status);

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Other;  // meaningful after a failure
  int64_t throttledEndTime = 0;  // seconds since 1970 (UTC) when a throttled fetch may be tried again
  int64_t fetchTime = 0;         // seconds since 1970 (UTC) of the last successful fetch; 0 before one
};

// A default value as the game boxes it.
using DefaultValue = std::variant<bool, int32_t, int64_t, float, double, std::string>;
// The text form a boxed value is kept and served in ("true", "42", "0.01" ...).
std::string DefaultValueText(const DefaultValue& value);

enum class ValueSource { Static, Default, Remote };

// One key's value as the service serves it: text, with conversions. A key neither fetched
// nor given a default is Static and reads as empty text.
class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

  ValueSource source() const { return source_; }
  const std::string& StringValue() const { return text_; }
  // The conversions give nothing when the text does not read as that type.
  std::optional<double> TryDouble() const;
  std::optional<int64_t> TryLong() const;  // an integer text, or a whole number in range
  std::optional<bool> TryBoolean() const;  // true/false, 1/0, yes/no, on/off, any case
  double DoubleValue() const { return TryDouble().value_or(0.0); }
  int64_t LongValue() const { return TryLong().value_or(0); }
  bool BooleanValue() const { return TryBoolean().value_or(false); }

 private:
  std::string text_;
  ValueSource source_ = ValueSource::Static;
};

class RemoteConfigService {
 public:
  using Defaults = std::vector<std::pair<std::string, DefaultValue>>;
  virtual ~RemoteConfigService() = default;

  // Checks (and where it can, repairs) what the service needs; yields the status.
  virtual ServiceTask<DependencyStatus>::Ptr CheckAndFixDependencies() = 0;
  // Replaces the registered defaults.
  virtual ServiceTask<std::monostate>::Ptr SetDefaults(Defaults defaults) = 0;
  // Fetches from the server unless the last successful fetch is younger than
  // `maxCacheAgeSeconds` (0: always from the server). Faults when the fetch fails.
  virtual ServiceTask<std::monostate>::Ptr Fetch(double maxCacheAgeSeconds) = 0;
  virtual FetchInfo Info() const = 0;
  // Makes the fetched values the ones read; yields whether anything changed.
  virtual ServiceTask<bool>::Ptr Activate() = 0;
  // Keys with a default or an active value that start with `prefix`, sorted; the first
  // `most` of them.
  virtual std::vector<std::string> Keys(std::string_view prefix, size_t most = SIZE_MAX) const = 0;
  // How many keys Keys would list without a limit.
  virtual size_t KeyCount(std::string_view prefix) const = 0;
  // The active value, else the default, else an empty Static value.
  virtual ConfigValue GetValue(std::string_view key) const = 0;
};

}  // namespace platform
