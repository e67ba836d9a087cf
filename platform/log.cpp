/*
 * Sends each message to stderr, an optional file and the registered sinks, all under one mutex, so
 * messages from different threads do not mix and every output sees them in the same order.
 */
#include "platform/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>

namespace platform::log {
namespace {

struct State {
  std::mutex mutex;
  std::ofstream file;
  bool toStderr = true;
  int nextSink = 1;
  std::map<int, Sink> sinks;
};

State& state() {
  // Built on first use, so logging also works during static initialisation.
  static State s;
  return s;
}

}  // namespace

std::string_view LevelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "info";
}

void Write(Level level, std::string_view text) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) {
    std::cerr << '[' << LevelName(level) << "] " << text << '\n';
  }
  if (s.file.is_open()) {
    s.file << '[' << LevelName(level) << "] " << text << '\n';
    s.file.flush();
  }
  // Sinks run with the mutex held, so a sink must not call back into the functions here that lock
  // it.
  for (auto& [id, sink] : s.sinks) sink(level, text);
}

void SetFile(const std::filesystem::path& path) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // An empty path just ends file logging; a new one is opened for appending.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  s.file.open(path, std::ios::app);
}

void SetStderr(bool enabled) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

int AddSink(Sink sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Ids count up from 1 and are not reused after removal.
  int id = s.nextSink++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

}  // namespace platform::log
