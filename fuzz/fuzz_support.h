#pragma once
// What every fuzz target shares: the input as text, a log that stays quiet but checks every
// line it is given, and a failed property that stops the run with a message.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/system/log.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Stops the run: libFuzzer keeps the input that got here as a crash.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

inline void Check(bool holds, const char* what) {
  if (!holds) Fail(what);
}

// Called once per process: no standard error for the thousands of refusals, and every log
// line checked for what the log promises (no raw byte, no line past its limit).
inline void QuietCheckedLog() {
  static const bool installed = [] {
    platform::log::SetStderr(false);
    platform::log::AddSink([](platform::log::Level, std::string_view line) {
      Check(line.size() <= platform::log::kMaxTextBytes, "a log line is longer than the log's limit");
      for (const char c : line)
        Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a log line holds a raw control byte");
    });
    return true;
  }();
  (void)installed;
}

}  // namespace fuzz
