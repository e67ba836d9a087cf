/*
 * Hands finished service work to the main thread and converts configuration values to and from
 * text. Other threads queue closures through Post; the engine's Loads phase calls Drain, which
 * polls first and then runs the queued batch. Defaults become text through DefaultValueText, while
 * ConfigValue keeps only text and parses it again on each typed read.
 */
#include "platform/services/remote_config_service.h"
#include "platform/system/text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>

#include "platform/engine/engine.h"
#include "platform/system/log.h"

namespace platform {
namespace {

// Without a precision, to_chars writes the shortest text that reads back as the same T. Keeping T
// matters: 0.01f gives "0.01", but widened to double it would give a long number starting 0.00999.
template <class T>
std::string ShortestText(T value) {
  std::array<char, 64> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (ec != std::errc()) return "0";
  return std::string(buffer.data(), end);
}

constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kDependencyNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::Disabled, "Disabled"},
    {DependencyStatus::Invalid, "Invalid"},
    {DependencyStatus::Missing, "Missing"},
    {DependencyStatus::PermissionDenied, "PermissionDenied"},
    {DependencyStatus::Updating, "Updating"},
    {DependencyStatus::UpdateRequired, "UpdateRequired"},
    {DependencyStatus::Other, "Other"},
}};

}  // namespace

// ---------------------------------------------------------------- main thread

std::shared_ptr<MainThreadContinuations> MainThreadContinuations::Create(Engine& engine) {
  std::shared_ptr<MainThreadContinuations> queue(new MainThreadContinuations());
  // The handler outlives the queue harmlessly and takes itself off once the queue is gone.
  auto id = std::make_shared<int>(0);
  // A shared pointer in the handler would keep the queue alive for as long as the engine holds the
  // handler, so the removal branch would never run.
  std::weak_ptr<MainThreadContinuations> weak = queue;
  Engine* e = &engine;
  *id = engine.AddPhaseHandler(Phase::Loads, [weak, id, e] {
    // The locked pointer keeps the queue alive through the whole Drain, even if a continuation
    // releases the last outside reference.
    if (auto q = weak.lock()) {
      q->Drain();
    } else {
      e->RemovePhaseHandler(*id);
    }
  });
  return queue;
}

MainThreadContinuations::~MainThreadContinuations() = default;

void MainThreadContinuations::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

size_t MainThreadContinuations::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void MainThreadContinuations::SetPoll(std::function<void()> poll) { poll_ = std::move(poll); }

void MainThreadContinuations::Drain() {
  if (poll_) {
    // Runs a copy, so a poll that calls SetPoll does not destroy the function being executed.
    auto poll = poll_;
    poll();
  }
  // Work posted while this batch runs waits for the next frame.
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Only the swap happens under the lock. Work can therefore call Post without deadlocking on
    // the non-recursive mutex.
    batch.swap(queue_);
  }
  for (auto& work : batch) {
    // Caught per item, so one throwing continuation does not cost the rest of the batch.
    try {
      work();
    } catch (const std::exception& e) {
      log::Error(std::string("RemoteConfigService - a continuation raised an error: ") + e.what());
    } catch (...) {
      log::Error("RemoteConfigService - a continuation raised an error");
    }
  }
}

// ---------------------------------------------------------------- names

std::string_view DependencyStatusName(DependencyStatus status) {
  for (const auto& [s, name] : kDependencyNames)
    if (s == status) return name;
  return "Other";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
  const std::string wanted = AsciiLower(Trim(name));
  for (const auto& [s, n] : kDependencyNames)
    if (AsciiLower(n) == wanted) return s;
  return std::nullopt;
}

std::string_view LastFetchStatusName(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::NoFetchYet: return "NoFetchYet";
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
  }
  return "NoFetchYet";
}

// ---------------------------------------------------------------- values

std::string DefaultValueText(const DefaultValue& value) {
  struct Visitor {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return ShortestText(f); }
    std::string operator()(double d) const { return ShortestText(d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, value);
}

std::optional<double> ConfigValue::TryDouble() const {
  std::string_view text = Trim(text_);
  // from_chars accepts a leading minus but not a plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12px" gives nothing; "inf" and "nan" do parse and are
  // turned away by the isfinite test.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int64_t> ConfigValue::TryLong() const {
  std::string_view text = Trim(text_);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Integers are tried first because a double is exact only up to 2^53: 9007199254740993 would
  // come back as 9007199254740992.
  if (ec == std::errc() && end == text.data() + text.size()) return value;
  // "90.0" and "1e3" are whole numbers too.
  const auto number = TryDouble();
  if (!number || std::trunc(*number) != *number) return std::nullopt;
  // The bounds are -2^63 and 2^63, both exact as doubles. The upper one is excluded because the
  // largest int64_t is 2^63 - 1, and casting a value outside the range is undefined.
  if (*number < -9223372036854775808.0 || *number >= 9223372036854775808.0) return std::nullopt;
  return static_cast<int64_t>(*number);
}

// Other text, such as "2" or an empty value, gives nothing, which BooleanValue then reads as
// false.
std::optional<bool> ConfigValue::TryBoolean() const {
  const std::string text = AsciiLower(Trim(text_));
  if (text == "true" || text == "1" || text == "yes" || text == "y" || text == "on") return true;
  if (text == "false" || text == "0" || text == "no" || text == "n" || text == "off") return false;
  return std::nullopt;
}

}  // namespace platform
