#include "platform/system/log.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/system/folder_files.h"

namespace platform::log {
namespace {

constexpr std::string_view kRedacted = "<redacted>";

struct SinkEntry {
  Sink sink;
  int calls = 0;  // running now, on any thread
};

struct State {
  std::mutex mutex;
  std::condition_variable sinkIdle;
  AppendFile file;
  bool toStderr = true;
  int nextSink = 1;
  std::map<int, std::shared_ptr<SinkEntry>> sinks;
  std::vector<std::string> secrets;  // longest first
};

State& state() {
  static State s;
  return s;
}

// The sink this thread is calling, so RemoveSink from inside it does not wait for itself.
thread_local const SinkEntry* tCurrentSink = nullptr;

// Bytes of the printable UTF-8 character at `i`, or 0 when the byte there must be escaped.
size_t PrintableLength(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return c >= 0x20 && c != 0x7f ? 1 : 0;
  size_t n = 0;
  unsigned char low = 0x80, high = 0xbf;
  if (c >= 0xc2 && c <= 0xdf) {
    n = 2;
  } else if (c == 0xe0) {
    n = 3;
    low = 0xa0;
  } else if ((c >= 0xe1 && c <= 0xec) || c == 0xee || c == 0xef) {
    n = 3;
  } else if (c == 0xed) {
    n = 3;
    high = 0x9f;  // no UTF-16 surrogates
  } else if (c == 0xf0) {
    n = 4;
    low = 0x90;
  } else if (c >= 0xf1 && c <= 0xf3) {
    n = 4;
  } else if (c == 0xf4) {
    n = 4;
    high = 0x8f;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  const auto second = static_cast<unsigned char>(s[i + 1]);
  if (second < low || second > high) return 0;
  for (size_t k = 2; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return 0;
  if (c == 0xc2 && second < 0xa0) return 0;  // the C1 control characters
  return n;
}

std::string Replace(std::string_view text, const std::vector<std::string>& secrets) {
  std::string out(text);
  for (const std::string& secret : secrets) {
    for (size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + kRedacted.size()))
      out.replace(at, secret.size(), kRedacted);
  }
  return out;
}

// Escapes `text` into `out` while it fits in `limit` bytes, never splitting a character or
// an escape; returns how many bytes of `text` went in.
size_t EscapeInto(std::string_view text, size_t limit, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  size_t i = 0;
  while (i < text.size()) {
    const size_t n = PrintableLength(text, i);
    if (n > 0) {
      if (out.size() + n > limit) break;
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t width = c == '\n' || c == '\t' ? 2 : 4;
    if (out.size() + width > limit) break;
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
    ++i;
  }
  return i;
}

// A line that does not fit is cut so that the note of its full size still does.
std::string Escape(std::string_view text, size_t originalSize) {
  std::string out;
  out.reserve(std::min(text.size(), kMaxTextBytes) + 16);
  if (EscapeInto(text, kMaxTextBytes, out) == text.size()) return out;
  const std::string note = " [cut: " + std::to_string(originalSize) + " bytes in all]";
  out.clear();
  EscapeInto(text, kMaxTextBytes - note.size(), out);
  return out + note;
}

std::vector<std::string> SecretsCopy() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.secrets;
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

void AddSecret(std::string_view secret) {
  if (secret.size() < kMinSecretBytes) return;
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (std::find(s.secrets.begin(), s.secrets.end(), secret) != s.secrets.end()) return;
  s.secrets.emplace_back(secret);
  // Longest first: a secret that holds another is replaced whole.
  std::stable_sort(s.secrets.begin(), s.secrets.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string Redacted(std::string_view text) { return Replace(text, SecretsCopy()); }

std::string SafeLine(std::string_view text) {
  const std::string redacted = Redacted(text);
  return Escape(redacted, text.size());
}

void Write(Level level, std::string_view text) {
  State& s = state();
  std::vector<std::shared_ptr<SinkEntry>> sinks;
  std::string line;
  {
    std::lock_guard lock(s.mutex);
    line = Escape(Replace(text, s.secrets), text.size());
    const std::string written = "[" + std::string(LevelName(level)) + "] " + line + "\n";
    if (s.toStderr) std::cerr << written;
    // A disk that refuses a line loses that line; the log goes on.
    if (s.file.is_open()) s.file.Append(written);
    sinks.reserve(s.sinks.size());
    for (auto& [id, entry] : s.sinks) {
      ++entry->calls;
      sinks.push_back(entry);
    }
  }
  for (const auto& entry : sinks) {
    const SinkEntry* outer = tCurrentSink;
    tCurrentSink = entry.get();
    try {
      entry->sink(level, line);
    } catch (...) {
      // A sink that throws loses its line, never the caller's work.
    }
    tCurrentSink = outer;
    std::lock_guard lock(s.mutex);
    --entry->calls;
  }
  if (!sinks.empty()) s.sinkIdle.notify_all();
}

void SetFile(const std::filesystem::path& path) {
  State& s = state();
  std::string said;
  {
    std::lock_guard lock(s.mutex);
    s.file.Close();
    if (path.empty()) return;
    s.file.Open(path, said);
  }
  // Said once the lock is let go, and so into the new file too when there is one.
  if (!said.empty()) Warning("Log - " + said);
}

void SetStderr(bool enabled) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

int AddSink(Sink sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  int id = s.nextSink++;
  auto entry = std::make_shared<SinkEntry>();
  entry->sink = std::move(sink);
  s.sinks.emplace(id, std::move(entry));
  return id;
}

void RemoveSink(int id) {
  State& s = state();
  std::unique_lock lock(s.mutex);
  auto it = s.sinks.find(id);
  if (it == s.sinks.end()) return;
  std::shared_ptr<SinkEntry> entry = it->second;
  s.sinks.erase(it);
  // The caller may free what the sink uses once this returns.
  const int own = tCurrentSink == entry.get() ? 1 : 0;
  s.sinkIdle.wait(lock, [&] { return entry->calls <= own; });
}

}  // namespace platform::log
