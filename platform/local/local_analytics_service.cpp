/*
 * Turns analytics calls into records handed to one JSON lines writer, which is bound to a file in
 * the data folder at construction. Records without a name are dropped with a warning before they
 * reach the writer.
 */
#include "platform/local/local_analytics_service.h"

#include "platform/system/log.h"

namespace platform {

LocalAnalyticsService::LocalAnalyticsService(const std::filesystem::path& dataFolder, std::shared_ptr<const WallClock> clock)
    : writer_(dataFolder / kFileName, std::move(clock)) {}

void LocalAnalyticsService::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
  if (name.empty()) {
    log::Warning("Analytics - an event without a name is dropped");
    return;
  }
  writer_.Write("event", name, parameters);
}

void LocalAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
  if (name.empty()) {
    log::Warning("Analytics - a user property without a name is dropped");
    return;
  }
  // The value travels as a single parameter, so properties and events share one record shape.
  writer_.Write("user_property", name, {{"value", value}});
}

}  // namespace platform
