#pragma once
// Logging at three levels. Every line goes to standard error, to the log file in the data
// folder once one is set, and to any sink a test adds. Safe to call from any thread.
//
// Lines are made safe before anyone sees them, whatever they quote: every text registered
// with AddSecret reads "<redacted>", bytes that are not printable UTF-8 are written as
// \xNN (a line break as \n, a tab as \t), and a line longer than the limit is cut with a
// note of its full size that fits within it.
//
// Sinks are called after the log's own lock is released, so a sink may take its own locks
// or log. RemoveSink waits for calls of that sink still running on other threads.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform::log {

enum class Level { Info, Warning, Error };

// The longest line the log writes, its level tag ("[warning] ") and any cut note included.
inline constexpr size_t kMaxLineBytes = 4096;
// The longest text of a line, as a sink is handed it: the line less the longest tag.
inline constexpr size_t kMaxTextBytes = kMaxLineBytes - 10;
// Shorter texts are not taken as secrets: they would blot out ordinary words and numbers.
inline constexpr size_t kMinSecretBytes = 6;

std::string_view LevelName(Level level);

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

// Appends every later line to this file (created with its folders); an empty path closes it.
// A name there that is not a usable file (folder_files.h) is moved aside and a new log
// started, or, when it cannot be moved, left alone and no file written; either is said in
// one warning.
void SetFile(const std::filesystem::path& path);
// Standard error is on by default; tests and the headless front end may silence it.
void SetStderr(bool enabled);

using Sink = std::function<void(Level, std::string_view)>;
// Adds a sink that sees every line; returns an id for RemoveSink.
int AddSink(Sink sink);
// Not from inside another sink's call on the same thread while that one is being removed.
void RemoveSink(int id);

// A value that must never be written out (a key or token from the settings or the remote
// configuration); kept for the life of the process.
void AddSecret(std::string_view secret);
// `text` with every registered secret replaced by "<redacted>" (the JSON-lines writers use it too).
std::string Redacted(std::string_view text);
// The line as the log writes it: redacted, escaped and cut.
std::string SafeLine(std::string_view text);

}  // namespace platform::log
