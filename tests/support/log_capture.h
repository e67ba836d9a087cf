/*
 * Registers a log sink for the lifetime of the object and stores a copy of each line it receives.
 * A mutex covers the stored lines, so one thread may log while another queries them.
 */
#pragma once
// Collects every log line written while it lives, and keeps them off standard error.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/log.h"

namespace testsupport {

class LogCapture {
 public:
  struct Line {
    platform::log::Level level;
    std::string text;
  };

  LogCapture() {
    platform::log::SetStderr(false);
    id_ = platform::log::AddSink([this](platform::log::Level level, std::string_view text) {
      // The text is a view, so it is copied into a string that outlasts the call.
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() {
    // The sink holds this object's address, so it has to be removed before the members go; the
    // same address is why copying is deleted.
    platform::log::RemoveSink(id_);
    platform::log::SetStderr(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> lines() const {
    // Returns a snapshot; lines logged later do not appear in it.
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // Lines of this level containing `part`.
  int Count(platform::log::Level level, std::string_view part) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Line& line : lines_)
      if (line.level == level && line.text.find(part) != std::string::npos) ++n;
    return n;
  }
  bool Contains(std::string_view part) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_)
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int id_ = 0;
};

}  // namespace testsupport
