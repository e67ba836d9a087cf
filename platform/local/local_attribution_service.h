#pragma once
// The first attribution service on this machine: its start, every event and every ad-revenue
// record become one line of attribution.jsonl in the data folder (kinds "start", "event",
// "ad_revenue"). Like the real service it keeps what is tracked before the start and sends
// it, in order, once started. The app token and the secret never reach the file or the
// log: the start line says only whether they are set and how long the token is. Event
// tokens reach the log masked. Nothing is logged while the service's lock is held.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/local/json_lines_writer.h"
#include "platform/services/attribution_service.h"
#include "platform/system/log.h"

namespace platform {

class LocalAttributionService : public AttributionService {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";
  // Beyond this many records before the start, new ones are dropped (with one warning).
  static constexpr size_t kMaxQueued = 1000;

  explicit LocalAttributionService(const std::filesystem::path& dataFolder, std::shared_ptr<const WallClock> clock = nullptr);

  bool Start(const AttributionConfig& config) override;
  bool started() const override;
  void TrackEvent(const AttributionEvent& event) override;
  void TrackAdRevenue(const AttributionAdRevenue& adRevenue) override;

  size_t queued() const;
  const std::filesystem::path& path() const { return writer_.path(); }

 private:
  struct Line {
    std::string kind;
    std::string name;
    AnalyticsParameters params;
  };
  // What to log once mutex_ is let go.
  using Notes = std::vector<std::pair<log::Level, std::string>>;
  bool StartWithNotes(const AttributionConfig& config, Notes& notes);
  void Send(Line line, Notes& notes);  // with mutex_ held
  void Say(AttributionLogLevel level, const std::string& text, Notes& notes) const;

  JsonLinesWriter writer_;
  mutable std::mutex mutex_;
  bool started_ = false;
  AttributionLogLevel logLevel_ = AttributionLogLevel::Info;
  std::vector<Line> queue_;
  bool reportedFull_ = false;
};

}  // namespace platform
