#pragma once
// Appends one JSON object per line to a file: the stand-in services' record of what they
// were sent. Each line reads
//   {"time": "2026-12-23 07:30:00.125", "kind": "event", "name": "level_start",
//    "params": [{"name": "curent_gold", "type": "text", "value": "120"}]}
// with the parameters in the order given. Safe to call from any thread: every line is
// written whole, in the order the calls took the lock. A file that cannot be written is
// reported once in the log and its lines are dropped; the caller never sees a failure. A
// name that is not a usable file of the folder (a FIFO, a link leading outside it:
// folder_files.h) is moved aside, said in one line, and a new file started. A text
// registered as a secret with the log reads "<redacted>" here too.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/services/analytics_service.h"
#include "platform/system/folder_files.h"
#include "platform/system/wall_clock.h"

namespace platform {

// A local date and time as "YYYY-MM-DD hh:mm:ss.mmm".
std::string LocalDateTimeText(const LocalDateTime& time);

class JsonLinesWriter {
 public:
  // `clock` gives the "time" of each line; the system's clock when null.
  explicit JsonLinesWriter(std::filesystem::path file, std::shared_ptr<const WallClock> clock = nullptr);
  JsonLinesWriter(const JsonLinesWriter&) = delete;
  JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

  // With `problem`, a failure's warning is handed back instead of logged, for a caller that
  // holds a lock of its own and logs once it has let go.
  void Write(std::string_view kind, std::string_view name, const AnalyticsParameters& params,
             std::string* problem = nullptr);

  const std::filesystem::path& path() const { return path_; }

 private:
  bool EnsureOpen(std::string& problem);  // with mutex_ held; `problem` is logged after

  std::filesystem::path path_;
  std::shared_ptr<const WallClock> clock_;
  std::mutex mutex_;
  AppendFile out_;
  bool reportedFailure_ = false;
  bool writeFailing_ = false;
};

}  // namespace platform
