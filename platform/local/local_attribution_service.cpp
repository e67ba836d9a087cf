/*
 * Records attribution events and ad revenue through a JSON lines writer, holding them in memory
 * until the service is started. The tracking calls build a Line outside the lock, then pass it
 * under mutex_ to Send, which writes or queues it depending on started_. A successful start writes
 * its own record first and then drains the queue in order. Log lines produced under the lock are
 * gathered in a Notes list that the public method flushes after releasing it.
 */
#include "platform/local/local_attribution_service.h"

#include "platform/services/ad_mediation_service.h"
#include "platform/system/log.h"

namespace platform {
namespace {

// Lines are said once the service's lock is let go: a log sink may call back into it.
void Flush(const std::vector<std::pair<log::Level, std::string>>& notes) {
  for (const auto& [level, text] : notes) log::Write(level, text);
}

}  // namespace

LocalAttributionService::LocalAttributionService(const std::filesystem::path& dataFolder,
                                                 std::shared_ptr<const WallClock> clock)
    : writer_(dataFolder / kFileName, std::move(clock)) {}

// Called with mutex_ held; it only adds to notes and logs nothing itself. The comparisons rely on
// the log levels being declared from most to least verbose.
void LocalAttributionService::Say(AttributionLogLevel level, const std::string& text, Notes& notes) const {
  if (logLevel_ == AttributionLogLevel::Suppress || level < logLevel_) return;
  const log::Level to = level >= AttributionLogLevel::Error ? log::Level::Error
                        : level == AttributionLogLevel::Warn ? log::Level::Warning
                                                             : log::Level::Info;
  notes.emplace_back(to, "Attribution - " + text);
}

// The lock lives inside StartWithNotes, so it is already released when the notes are flushed.
bool LocalAttributionService::Start(const AttributionConfig& config) {
  Notes notes;
  const bool started = StartWithNotes(config, notes);
  Flush(notes);
  return started;
}

bool LocalAttributionService::StartWithNotes(const AttributionConfig& config, Notes& notes) {
  std::lock_guard lock(mutex_);
  // A repeated start still returns true, because the service is running, but its configuration is
  // not applied.
  if (started_) {
    Say(AttributionLogLevel::Warn, "already started; a second start is ignored", notes);
    return true;
  }
  // Set before the token check, so the chosen level also governs messages from a service that did
  // not start.
  logLevel_ = config.logLevel;
  if (config.appToken.empty()) {
    // Said whatever the log level: without a token nothing is ever reported. A build
    // without one (a developer's) is normal, so it is a warning, not an error.
    notes.emplace_back(log::Level::Warning,
                       "Attribution - no app token is set (setting \"attribution.app_token\"); the service does not start");
    return false;
  }
  // One non-zero part is enough for the secret to count as set. The record and the log tell only
  // whether it is set, and of the token only its length.
  const bool secretSet = config.secretId != 0 || config.info1 != 0 || config.info2 != 0 || config.info3 != 0 ||
                         config.info4 != 0;
  const std::string tokenLength = std::to_string(config.appToken.size());
  std::string problem;
  writer_.Write("start", "start",
                {{"app_token", "set"},
                 {"app_token_length", static_cast<int64_t>(config.appToken.size())},
                 {"environment", AttributionEnvironmentName(config.environment)},
                 {"app_secret", secretSet ? "set" : "not set"},
                 {"log_level", AttributionLogLevelName(config.logLevel)}},
                &problem);
  // A failed write is reported but does not stop the start.
  if (!problem.empty()) notes.emplace_back(log::Level::Warning, problem);
  // Must come before the queue is drained: Send looks at this flag and would otherwise put each
  // record back in the queue.
  started_ = true;
  Say(AttributionLogLevel::Info, "started in " + std::string(AttributionEnvironmentName(config.environment)) +
                                     " with an app token of " + tokenLength + " characters, app secret " +
                                     (secretSet ? "set" : "not set"),
      notes);
  if (!queue_.empty()) Say(AttributionLogLevel::Info, "sending " + std::to_string(queue_.size()) + " queued records", notes);
  std::vector<Line> queued;
  // The swap empties queue_ in one step, so the loop walks a list that Send cannot change.
  queued.swap(queue_);
  for (Line& line : queued) Send(std::move(line), notes);
  return true;
}

bool LocalAttributionService::started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

size_t LocalAttributionService::queued() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

// Expects mutex_ to be held, since it reads started_ and changes the queue.
void LocalAttributionService::Send(Line line, Notes& notes) {
  if (started_) {
    std::string problem;
    writer_.Write(line.kind, line.name, line.params, &problem);
    if (!problem.empty()) notes.emplace_back(log::Level::Warning, problem);
    return;
  }
  // When the queue is full the oldest records are kept and the new one is dropped. The warning is
  // given once, not for each lost record.
  if (queue_.size() >= kMaxQueued) {
    if (!reportedFull_) {
      notes.emplace_back(log::Level::Warning, "Attribution - not started and " + std::to_string(kMaxQueued) +
                                                  " records are waiting; later ones are dropped");
      reportedFull_ = true;
    }
    return;
  }
  queue_.push_back(std::move(line));
}

void LocalAttributionService::TrackEvent(const AttributionEvent& event) {
  // Checked before the lock is taken, so this error can be logged directly.
  if (event.token.empty()) {
    log::Error("Attribution - an event without a token is dropped");
    return;
  }
  Line line{"event", event.token, {}};
  line.params.reserve(event.callbackParameters.size());
  for (const auto& [key, value] : event.callbackParameters) line.params.emplace_back(key, value);
  Notes notes;
  {
    // One lock covers the message and the record, so a start on another thread falls either wholly
    // before or wholly after this event.
    std::lock_guard lock(mutex_);
    // Event tokens come with the remote configuration: the log shows only their end.
    Say(AttributionLogLevel::Debug, "event " + MaskedId(event.token), notes);
    Send(std::move(line), notes);
  }
  Flush(notes);
}

void LocalAttributionService::TrackAdRevenue(const AttributionAdRevenue& adRevenue) {
  // Built before locking to keep the locked part short. Revenue goes in as the value it was given,
  // not as formatted text.
  Line line{"ad_revenue",
            "ad_revenue",
            {{"source", adRevenue.source},
             {"revenue", adRevenue.revenue},
             {"currency", adRevenue.currency},
             {"network", adRevenue.network},
             {"unit", adRevenue.unit},
             {"placement", adRevenue.placement}}};
  Notes notes;
  {
    std::lock_guard lock(mutex_);
    Say(AttributionLogLevel::Debug, "ad revenue from " + adRevenue.source, notes);
    Send(std::move(line), notes);
  }
  Flush(notes);
}

}  // namespace platform
