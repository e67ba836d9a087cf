/*
 * Serves configuration values in two layers: defaults set by the program, and over them the values
 * a fetch has brought and Activate has put in force. Fetch decides at once how the request will
 * end and queues it; a reader thread or the HTTP callback parses a real answer into a slot. Tick,
 * polled on the main thread, settles the requests that are due and stores new values aside as
 * fetched. Lookups do not see those until Activate moves them to active. Worker code touches the
 * slots and not the value maps, so the maps need no lock.
 */
#include "platform/local/local_remote_config_service.h"
#include "platform/system/text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/system/fingerprint.h"
#include "platform/system/json_reader.h"
#include "platform/system/log.h"
#include "platform/system/settings.h"
#include "platform/system/wall_clock.h"

namespace platform {
namespace {

constexpr std::string_view kLogPrefix = "LocalRemoteConfigService - ";
using ValueMap = LocalRemoteConfigService::Values;

}  // namespace

// Logs where the answer is broken, never what it holds: the values may be secrets.
std::optional<LocalRemoteConfigService::Values> LocalRemoteConfigService::ReadServerValues(std::string_view text,
                                                                                           std::string_view source,
                                                                                           std::string* warning) {
  // Given a warning string, the text goes there and nothing is logged here; a reader thread uses
  // this to leave the logging to the main thread.
  auto refuse = [&](std::string why) -> std::optional<Values> {
    why = std::string(kLogPrefix) + why;
    if (warning) {
      *warning = std::move(why);
    } else {
      log::Warning(why);
    }
    return std::nullopt;
  };
  nlohmann::ordered_json root;
  std::string error;
  if (!ReadJson(text, source, root, error, {kMaxAnswerBytes, kJsonMaxDepth})) return refuse(error + "; the answer is not used");
  if (!root.is_object()) return refuse(std::string(source) + " must hold one JSON object of key -> value");
  Values values;
  for (auto it = root.begin(); it != root.end(); ++it) {
    const auto& value = it.value();
    // A null is left out, so lookup falls back to the key's default instead of finding the text
    // "null". Strings are kept bare and other types become JSON text: 5 is stored as "5", true as
    // "true".
    if (value.is_null()) continue;
    // The reader's depth limit bounds dump()'s recursion.
    values[it.key()] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return values;
}

namespace {

// Tells two sets of values apart without walking both on the main thread.
uint64_t PrintOf(const ValueMap& values) {
  // The map is walked in key order, so the print does not depend on the order of keys in the
  // answer.
  Fingerprint print;
  for (const auto& [key, value] : values) {
    print.AddField(key);
    print.AddField(value);
  }
  return print.value();
}

// The server's answer as it is used: read and parsed on another thread (a large answer costs
// more than a frame), handed to the main thread whole.
struct Answer {
  std::optional<ValueMap> values;  // nothing: refused, with the warning below
  std::string warning;             // logged on the main thread, so lines keep their order
  uint64_t print = 0;
};

Answer ReadAnswer(std::string_view text, std::string_view source) {
  Answer answer;
  answer.values = LocalRemoteConfigService::ReadServerValues(text, source, &answer.warning);
  // The print is taken here, on the reading thread, so Activate compares two numbers instead of
  // two maps.
  if (answer.values) answer.print = PrintOf(*answer.values);
  return answer;
}

// remote_config.json as the server's answer: a missing file is a server that defines nothing.
Answer ReadAnswerFile(const std::filesystem::path& file) {
  std::string text;
  std::string error;
  switch (ReadTextFile(file, text, error, LocalRemoteConfigService::kMaxAnswerBytes)) {
    // This counts as a successful fetch of no values. Activating it clears the remote layer and
    // leaves the defaults showing.
    case JsonFileRead::Missing: return Answer{ValueMap{}, {}, PrintOf({})};
    case JsonFileRead::Read: return ReadAnswer(text, file.string());
    case JsonFileRead::Refused: break;
  }
  return Answer{std::nullopt, std::string(kLogPrefix) + error + "; the answer is not used", 0};
}

}  // namespace

// The service's whole state. Workers are given a slot and, for a file, a copy of its path, but no
// pointer to this struct, so they do not depend on its lifetime.
struct LocalRemoteConfigService::State {
  // Filled once, on the thread that read the answer.
  struct AnswerSlot {
    std::mutex mutex;
    std::condition_variable filled;
    std::optional<Answer> answer;

    void Fill(Answer a) {
      {
        std::lock_guard lock(mutex);
        answer = std::move(a);
      }
      // The lock is released before waking the waiter, which would otherwise wake just to block on
      // the mutex.
      filled.notify_all();
    }
    bool ready() {
      std::lock_guard lock(mutex);
      return answer.has_value();
    }
    // The answer is moved out, so a slot is good for one Take. Without wait, the slot must already
    // be filled, because the optional is read unchecked.
    Answer Take(bool wait) {
      std::unique_lock lock(mutex);
      if (wait) filled.wait(lock, [this] { return answer.has_value(); });
      return std::move(*answer);
    }
  };
  // Chosen when Fetch is called and carried out by Finish once the request is due.
  enum class Outcome { Serve, Cached, Cancel, Throttle, Offline, Fail };
  struct PendingFetch {
    ServiceTask<std::monostate>::Ptr task;
    long long id = 0;
    double due = 0;
    Outcome outcome = Outcome::Serve;
    std::shared_ptr<AnswerSlot> answer;  // set for a fetch the server answers
    bool overHttp = false;
    std::thread reader;  // reads the file

    // Declaring the destructor suppresses the implicit moves, and the vector needs them since a
    // thread cannot be copied.
    PendingFetch() = default;
    PendingFetch(PendingFetch&&) = default;
    PendingFetch& operator=(PendingFetch&&) = default;
    // Destroying a joinable std::thread ends the program, so the reader is joined first, which can
    // block until the file is read. An entry that has been moved from has no thread left to join.
    ~PendingFetch() {
      if (reader.joinable()) reader.join();
    }
  };

  Engine* engine = nullptr;
  std::filesystem::path dataFolder;
  Options options;
  std::shared_ptr<HttpClient> http;
  std::shared_ptr<NetworkReachability> network;
  std::shared_ptr<const WallClock> clock;
  SystemWallClock systemClock;
  std::shared_ptr<MainThreadContinuations> mainThread;

  ValueMap defaults;
  ValueMap active;
  // Starts as the print of an empty map, matching active. A first answer with no values therefore
  // activates as "not changed".
  uint64_t activePrint = PrintOf({});
  std::optional<ValueMap> fetched;
  uint64_t fetchedPrint = 0;
  FetchInfo info;
  std::vector<PendingFetch> pending;
  long long nextFetchId = 1;
  // Each Fetch call raises this; Record compares against it to ignore older requests.
  long long latestFetchId = 0;

  // What was given, else what the engine was given, else the default.
  bool Reachable() const {
    if (network) return network->IsReachable();
    if (const auto* n = engine->Get<NetworkReachability>()) return n->IsReachable();
    return true;
  }
  // The engine's client is looked up on each call and not stored. The fallback client is made on
  // first need and then kept.
  HttpClient& Http() {
    if (!http) {
      if (HttpClient* provided = engine->Get<HttpClient>()) return *provided;
      http = std::make_shared<CurlHttpClient>();
    }
    return *http;
  }

  int64_t Now() const {
    if (clock) return clock->Now().secondsSince1970Local;
    if (const WallClock* c = engine->Get<WallClock>()) return c->Now().secondsSince1970Local;
    return systemClock.Now().secondsSince1970Local;
  }

  void Tick() {
    const double now = engine->time().time;
    // By index: finishing may not add fetches, but keep it robust anyway.
    for (size_t i = 0; i < pending.size();) {
      PendingFetch& fetch = pending[i];
      // The small margin absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which
      // must still count as reaching a due time of 1.0.
      const bool due = now + 1e-9 >= fetch.due;
      // An exact run takes the file's answer on the frame its latency says, however long the
      // reading took; the network's answer comes when it comes.
      const bool answered = !fetch.answer || fetch.answer->ready() || (options.exactFrames && !fetch.overHttp);
      // A request that is not ready is stepped over and does not hold up those behind it, so
      // requests can finish in another order than they were made.
      if (!due || !answered) {
        ++i;
        continue;
      }
      // Moving the entry out comes before the erase for a reason: erase shifts later entries down
      // by move assignment, and assigning over a joinable thread ends the program. Each slot is
      // emptied before it is assigned. After the erase, the reference fetch no longer names this
      // request, so Finish gets the local one.
      PendingFetch done = std::move(fetch);
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
      Finish(done);
    }
  }

  // Records the outcome; only the latest fetch writes the fetch info.
  // A cache hit keeps the time of the fetch that filled the cache.
  void Record(long long id, LastFetchStatus status, FetchFailureReason reason, bool fromServer = true) {
    // If request 1 ends after request 2 was made, the info stays Pending for request 2; the task
    // of request 1 is still settled by Finish.
    if (id != latestFetchId) return;
    info.lastFetchStatus = status;
    info.lastFetchFailureReason = reason;
    // Fetch measures the cache's age from this time. If cache hits moved it too, repeated fetches
    // would keep the same old values fresh forever.
    if (status == LastFetchStatus::Success && fromServer) info.fetchTime = Now();
  }

  // Each path records the result before it settles the task, so code that hears from the task
  // finds Info already updated.
  void Finish(PendingFetch& fetch) {
    switch (fetch.outcome) {
      case Outcome::Cached:
        Record(fetch.id, LastFetchStatus::Success, FetchFailureReason::Other, false);
        fetch.task->Complete({});
        return;
      case Outcome::Cancel:
        Record(fetch.id, LastFetchStatus::Failure, FetchFailureReason::Other);
        fetch.task->Cancel();
        return;
      case Outcome::Throttle:
        Record(fetch.id, LastFetchStatus::Failure, FetchFailureReason::Throttled);
        if (fetch.id == latestFetchId) {
          // The clock counts whole seconds, so the delay is rounded up: 0.5 s from second 100 ends
          // at 101, not at 100.
          info.throttledEndTime = Now() + static_cast<int64_t>(std::ceil(options.throttleSeconds));
        }
        fetch.task->Fail("fetch throttled");
        return;
      case Outcome::Offline:
        Record(fetch.id, LastFetchStatus::Failure, FetchFailureReason::Error);
        fetch.task->Fail("no network connection");
        return;
      case Outcome::Fail:
        Record(fetch.id, LastFetchStatus::Failure, FetchFailureReason::Error);
        fetch.task->Fail("the server answered with an error");
        return;
      case Outcome::Serve: break;
    }

    // Normally the slot is already full here. In an exact run, a file still being read makes the
    // main thread wait at this point, which keeps the finishing frame the same from run to run.
    Answer answer = fetch.answer->Take(true);
    if (!answer.warning.empty()) log::Warning(answer.warning);
    if (!answer.values) {
      Record(fetch.id, LastFetchStatus::Failure, FetchFailureReason::Error);
      fetch.task->Fail("the server's answer could not be read");
      return;
    }
    // Values in force are untouched until Activate. Earlier fetched values that were not activated
    // are replaced whole, not merged.
    fetched = std::move(*answer.values);
    fetchedPrint = answer.print;
    Record(fetch.id, LastFetchStatus::Success, FetchFailureReason::Other);
    fetch.task->Complete({});
  }
};

LocalRemoteConfigService::Options LocalRemoteConfigService::OptionsFromSettings(const Settings& settings) {
  Options options;
  options.url = settings.GetString("remote_config.url", "");
  options.latencySeconds = std::max(0.0, settings.GetDouble("remote_config.latency", options.latencySeconds));
  options.timeoutSeconds = settings.GetDouble("remote_config.timeout", options.timeoutSeconds);
  // Zero or less returns to the default instead of being clamped. A fresh Options supplies it,
  // since the field here has already been overwritten.
  if (options.timeoutSeconds <= 0) options.timeoutSeconds = Options{}.timeoutSeconds;
  options.throttleSeconds = std::max(0.0, settings.GetDouble("remote_config.throttle_seconds", 0));

  const std::string fail = AsciiLower(settings.GetString("remote_config.fail", ""));
  // Several spellings of "on" mean a server error. An unknown word is warned about below and
  // leaves the mode at its default.
  if (fail == "error" || fail == "true" || fail == "1" || fail == "yes" || fail == "on") {
    options.fail = FailMode::Error;
  } else if (fail == "cancel") {
    options.fail = FailMode::Cancel;
  } else if (!fail.empty() && fail != "false" && fail != "0" && fail != "no" && fail != "off" && fail != "none") {
    log::Warning(std::string(kLogPrefix) + "remote_config.fail \"" + fail + "\" is not one of error, cancel, none");
  }

  const std::string dependencies = settings.GetString("remote_config.dependencies", "");
  if (!dependencies.empty()) {
    if (auto status = ParseDependencyStatus(dependencies)) {
      options.dependencies = *status;
    } else {
      log::Warning(std::string(kLogPrefix) + "remote_config.dependencies \"" + dependencies +
                   "\" is not a dependency status; using available");
    }
  }
  return options;
}

LocalRemoteConfigService::LocalRemoteConfigService(Engine& engine, std::filesystem::path dataFolder, Options options,
                                                   std::shared_ptr<HttpClient> http,
                                                   std::shared_ptr<NetworkReachability> network,
                                                   std::shared_ptr<const WallClock> clock)
    : state_(std::make_shared<State>()) {
  state_->engine = &engine;
  state_->dataFolder = std::move(dataFolder);
  state_->options = std::move(options);
  state_->http = std::move(http);
  state_->network = std::move(network);
  state_->clock = std::move(clock);
  state_->mainThread = MainThreadContinuations::Create(engine);

  // Fetch answers are looked at in the Loads phase, before the continuations run.
  std::weak_ptr<State> weak = state_;
  // The callback holds a weak pointer because State owns mainThread, which keeps the callback. A
  // shared pointer would close a circle and State would never be freed.
  state_->mainThread->SetPoll([weak] {
    if (auto s = weak.lock()) s->Tick();
  });
}

LocalRemoteConfigService::~LocalRemoteConfigService() = default;

void LocalRemoteConfigService::SetOptions(Options options) {
  // Waiting requests keep the outcome and due time already chosen. Tick and Finish do read
  // exactFrames and throttleSeconds afresh, so those two also affect requests in flight.
  state_->options = std::move(options);
}

const LocalRemoteConfigService::Options& LocalRemoteConfigService::options() const { return state_->options; }

ServiceTask<DependencyStatus>::Ptr LocalRemoteConfigService::CheckAndFixDependencies() {
  auto task = std::make_shared<ServiceTask<DependencyStatus>>(state_->mainThread);
  task->Complete(state_->options.dependencies);
  return task;
}

ServiceTask<std::monostate>::Ptr LocalRemoteConfigService::SetDefaults(Defaults defaults) {
  // The new set replaces the old one, so a default absent from it is gone.
  state_->defaults.clear();
  for (auto& [key, value] : defaults) state_->defaults[key] = DefaultValueText(value);
  auto task = std::make_shared<ServiceTask<std::monostate>>(state_->mainThread);
  task->Complete({});
  return task;
}

ServiceTask<std::monostate>::Ptr LocalRemoteConfigService::Fetch(double maxCacheAgeSeconds) {
  State& s = *state_;
  State::PendingFetch fetch;
  fetch.task = std::make_shared<ServiceTask<std::monostate>>(s.mainThread);
  fetch.id = s.nextFetchId++;
  // From here on, requests made earlier can no longer write the fetch info.
  s.latestFetchId = fetch.id;
  s.info.lastFetchStatus = LastFetchStatus::Pending;

  const Options& o = s.options;
  // An age limit of zero or less always asks the server, as does having no successful fetch yet.
  // With values fetched at second 1000 and a limit of 60, second 1059 is a cache hit and second
  // 1060 is not.
  const bool cached = maxCacheAgeSeconds > 0 && s.info.fetchTime > 0 &&
                      static_cast<double>(s.Now() - s.info.fetchTime) < maxCacheAgeSeconds;
  if (cached) {
    fetch.outcome = State::Outcome::Cached;
    fetch.due = s.engine->time().time;  // nothing to ask the server
  } else {
    fetch.due = s.engine->time().time + std::max(0.0, o.latencySeconds);
    // The order of these tests sets which condition wins: cancel, then throttle, then no network,
    // then server error. All of them still wait out the latency, and none starts a read.
    if (o.fail == FailMode::Cancel) {
      fetch.outcome = State::Outcome::Cancel;
    } else if (o.throttleSeconds > 0) {
      fetch.outcome = State::Outcome::Throttle;
    } else if (!s.Reachable()) {
      fetch.outcome = State::Outcome::Offline;
    } else if (o.fail == FailMode::Error) {
      fetch.outcome = State::Outcome::Fail;
    } else {
      fetch.answer = std::make_shared<State::AnswerSlot>();
      if (!o.url.empty()) {
        // This flag keeps an exact run from blocking the main thread on the network: Tick waits
        // for the slot to fill. The callback shares ownership of the slot, so it has somewhere to
        // write even if the request is gone by then.
        fetch.overHttp = true;
        // Read where the answer arrives, off the main thread.
        s.Http().Get(o.url, o.timeoutSeconds, [slot = fetch.answer](HttpResponse response) {
          if (!response.ok) {
            slot->Fill(Answer{std::nullopt,
                              std::string(kLogPrefix) + "fetch from the configured URL failed: " + response.error, 0});
            return;
          }
          slot->Fill(ReadAnswer(response.body, "the answer of the configured URL"));
        });
      } else {
        // The path is built and copied into the thread here. The thread moves into the pending
        // entry, whose destructor joins it.
        fetch.reader = std::thread(
            [slot = fetch.answer, file = s.dataFolder / kFileName] { slot->Fill(ReadAnswerFile(file)); });
      }
    }
  }
  // Copied before the move below, which empties fetch.task and would leave a null pointer to
  // return.
  auto task = fetch.task;
  s.pending.push_back(std::move(fetch));
  return task;
}

FetchInfo LocalRemoteConfigService::Info() const { return state_->info; }

ServiceTask<bool>::Ptr LocalRemoteConfigService::Activate() {
  State& s = *state_;
  bool changed = false;
  if (s.fetched) {
    // Compared before activePrint is overwritten. With nothing fetched, the result stays false and
    // the active values stay as they are.
    changed = s.fetchedPrint != s.activePrint;
    s.active = std::move(*s.fetched);
    s.activePrint = s.fetchedPrint;
    // An optional that was moved from still counts as holding a value. Without this reset, a
    // second Activate would put the emptied map in force.
    s.fetched.reset();
  }
  auto task = std::make_shared<ServiceTask<bool>>(s.mainThread);
  task->Complete(changed);
  return task;
}

namespace {

// Both maps are sorted: one merging walk over the keys under the prefix, each key once.
template <class Visit>
void ForEachKey(const ValueMap& defaults, const ValueMap& active, std::string_view prefix, Visit visit) {
  // In sorted order the keys sharing a prefix stand together, starting at the first key not less
  // than the prefix. Each walk can therefore stop at the first key without it.
  auto a = defaults.lower_bound(prefix);
  auto b = active.lower_bound(prefix);
  auto under = [prefix](const auto& it, const ValueMap& map) { return it != map.end() && it->first.starts_with(prefix); };
  while (under(a, defaults) || under(b, active)) {
    // With defaults a, b and active b, c, the walk takes a from the defaults, then meets b on both
    // sides. The next line skips the default's b, so b comes once, from active, and c follows.
    const bool fromDefaults = !under(b, active) || (under(a, defaults) && a->first < b->first);
    if (!fromDefaults && under(a, defaults) && a->first == b->first) ++a;
    // The iterator moves on before visit runs; the key's reference stays valid because the map's
    // nodes do not move. A false result ends the walk.
    if (!visit(fromDefaults ? (a++)->first : (b++)->first)) return;
  }
}

}  // namespace

std::vector<std::string> LocalRemoteConfigService::Keys(std::string_view prefix, size_t most) const {
  std::vector<std::string> keys;
  ForEachKey(state_->defaults, state_->active, prefix, [&](const std::string& key) {
    // The walk ends at the first key beyond the limit, so a limit of 0 gives an empty list.
    if (keys.size() >= most) return false;
    keys.push_back(key);
    return true;
  });
  return keys;
}

size_t LocalRemoteConfigService::KeyCount(std::string_view prefix) const {
  size_t count = 0;
  ForEachKey(state_->defaults, state_->active, prefix, [&](const std::string&) {
    ++count;
    return true;
  });
  return count;
}

ConfigValue LocalRemoteConfigService::GetValue(std::string_view key) const {
  // An active value hides a default of the same key, even when its text is empty. A key in neither
  // layer gives a default-made ConfigValue.
  if (auto it = state_->active.find(key); it != state_->active.end()) return {it->second, ValueSource::Remote};
  if (auto it = state_->defaults.find(key); it != state_->defaults.end()) return {it->second, ValueSource::Default};
  return {};
}

// True from the time a fetch brings values, even an empty set, until Activate takes them.
bool LocalRemoteConfigService::hasFetchedValues() const { return state_->fetched.has_value(); }

}  // namespace platform
