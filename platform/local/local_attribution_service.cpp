#include "platform/local/local_attribution_service.h"

#include "platform/log.h"

namespace platform {

LocalAttributionService::LocalAttributionService(const std::filesystem::path& dataFolder,
                                                 std::shared_ptr<const WallClock> clock)
    : writer_(dataFolder / kFileName, std::move(clock)) {}

void LocalAttributionService::Say(AttributionLogLevel level, const std::string& text) const {
  if (logLevel_ == AttributionLogLevel::Suppress || level < logLevel_) return;
  const std::string line = "Attribution - " + text;
  if (level >= AttributionLogLevel::Error) {
    log::Error(line);
  } else if (level == AttributionLogLevel::Warn) {
    log::Warning(line);
  } else {
    log::Info(line);
  }
}

bool LocalAttributionService::Start(const AttributionConfig& config) {
  std::lock_guard lock(mutex_);
  if (started_) {
    Say(AttributionLogLevel::Warn, "already started; a second start is ignored");
    return true;
  }
  logLevel_ = config.logLevel;
  if (config.appToken.empty()) {
    // Said whatever the log level: without a token nothing is ever reported. A build
    // without one (a developer's) is normal, so it is a warning, not an error.
    log::Warning("Attribution - no app token is set (setting \"attribution.app_token\"); the service does not start");
    return false;
  }
  const bool secretSet = config.secretId != 0 || config.info1 != 0 || config.info2 != 0 || config.info3 != 0 ||
                         config.info4 != 0;
  const std::string tokenLength = std::to_string(config.appToken.size());
  writer_.Write("start", "start",
                {{"app_token", "set"},
                 {"app_token_length", static_cast<int64_t>(config.appToken.size())},
                 {"environment", AttributionEnvironmentName(config.environment)},
                 {"app_secret", secretSet ? "set" : "not set"},
                 {"log_level", AttributionLogLevelName(config.logLevel)}});
  started_ = true;
  Say(AttributionLogLevel::Info, "started in " + std::string(AttributionEnvironmentName(config.environment)) +
                                     " with an app token of " + tokenLength + " characters, app secret " +
                                     (secretSet ? "set" : "not set"));
  if (!queue_.empty()) Say(AttributionLogLevel::Info, "sending " + std::to_string(queue_.size()) + " queued records");
  std::vector<Line> queued;
  queued.swap(queue_);
  for (Line& line : queued) Send(std::move(line));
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

void LocalAttributionService::Send(Line line) {
  if (started_) {
    writer_.Write(line.kind, line.name, line.params);
    return;
  }
  if (queue_.size() >= kMaxQueued) {
    if (!reportedFull_) {
      log::Warning("Attribution - not started and " + std::to_string(kMaxQueued) +
                   " records are waiting; later ones are dropped");
      reportedFull_ = true;
    }
    return;
  }
  queue_.push_back(std::move(line));
}

void LocalAttributionService::TrackEvent(const AttributionEvent& event) {
  if (event.token.empty()) {
    log::Error("Attribution - an event without a token is dropped");
    return;
  }
  Line line{"event", event.token, {}};
  line.params.reserve(event.callbackParameters.size());
  for (const auto& [key, value] : event.callbackParameters) line.params.emplace_back(key, value);
  std::lock_guard lock(mutex_);
  Say(AttributionLogLevel::Debug, "event " + event.token);
  Send(std::move(line));
}

void LocalAttributionService::TrackAdRevenue(const AttributionAdRevenue& adRevenue) {
  Line line{"ad_revenue",
            "ad_revenue",
            {{"source", adRevenue.source},
             {"revenue", adRevenue.revenue},
             {"currency", adRevenue.currency},
             {"network", adRevenue.network},
             {"unit", adRevenue.unit},
             {"placement", adRevenue.placement}}};
  std::lock_guard lock(mutex_);
  Say(AttributionLogLevel::Debug, "ad revenue from " + adRevenue.source);
  Send(std::move(line));
}

}  // namespace platform
