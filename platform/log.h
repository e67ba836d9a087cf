#pragma once
// Logging at three levels. Every line goes to standard error, to the log file in the data
// folder once one is set, and to any sink a test adds. Safe to call from any thread.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform::log {

enum class Level { Info, Warning, Error };

std::string_view LevelName(Level level);

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

// Appends every later line to this file (created with its folders); an empty path closes it.
void SetFile(const std::filesystem::path& path);
// Standard error is on by default; tests and the headless front end may silence it.
void SetStderr(bool enabled);

using Sink = std::function<void(Level, std::string_view)>;
// Adds a sink that sees every line; returns an id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);

}  // namespace platform::log
