#pragma once
// The files the game writes in its data folder (the log, the services' records, the
// preference store), opened the way outside input is read: a name in the folder may hold
// anything, a FIFO, a device, a folder or a link to anywhere.
//
// A name is usable when it is absent, a regular file, or a link to a regular file inside
// the same folder. Anything else is described in a few words for the caller's one log line
// ("not a file", "a link leading outside the folder", "a link to nothing") and is never
// opened for writing, followed or waited on: the opener moves it aside, kept for the player
// as <name>.corrupt-<date>-<time>, and starts a new file. Opening never blocks: a FIFO put
// there between the look and the open is opened without waiting and refused.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// What is wrong with `file` as a file of its folder; empty when nothing is.
std::string FolderFileProblem(const std::filesystem::path& file);

// A free name beside `file` to keep it under: <file>.corrupt-<date>-<time>, with -2, -3 ...
// when that is taken.
std::filesystem::path AsidePath(const std::filesystem::path& file);

// Moves `file` to AsidePath(file); the new path, or empty with `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

// A file of the data folder that lines are appended to. Not thread-safe: its owner locks.
class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Opens `file` to append, creating it (and its folders). A name that is not usable is
  // moved aside and a new file started. `said` gets the one line to log when anything was
  // found or failed ("<file>: not a file; kept as <aside>, a new file started", "cannot
  // open <file> for writing: <why>"), else is left empty.
  bool Open(const std::filesystem::path& file, std::string& said);
  // Writes all of `bytes` at the end of the file; false when the disk refused.
  bool Append(std::string_view bytes);
  void Close();
  bool is_open() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
