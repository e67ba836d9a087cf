#pragma once
// The analytics service on this machine: every event and user property becomes one line of
// analytics.jsonl in the data folder (format in json_lines_writer.h; kinds "event" and
// "user_property").
#include <filesystem>
#include <memory>

#include "platform/local/json_lines_writer.h"
#include "platform/services/analytics_service.h"

namespace platform {

class LocalAnalyticsService : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit LocalAnalyticsService(const std::filesystem::path& dataFolder, std::shared_ptr<const WallClock> clock = nullptr);

  void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;

  const std::filesystem::path& path() const { return writer_.path(); }

 private:
  JsonLinesWriter writer_;
};

}  // namespace platform
