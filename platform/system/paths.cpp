/*
 * Settles which folder holds the player's files and replaces single files on disk. DataDirArgument
 * picks a folder out of the program's arguments, in the form ResolveDataFolder takes as its
 * override. Without one, ResolveDataFolder tries XDG_DATA_HOME, then the home folder, then the
 * current folder, and creates what it settled on. ReplaceFile stands apart and writes through a
 * temporary file beside the target. Nothing is remembered between calls.
 */
#include "platform/system/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/system/log.h"

namespace platform {
namespace {

constexpr std::string_view kAppFolder = "fashionshow";
constexpr std::string_view kFlag = "--data-dir";

// $HOME, or the account's home directory when HOME is unset (a service manager, a bare env).
std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit; 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the account has no entry, leaving `found` null, so both are
  // tested. pw_dir points into `buffer`; the returned path copies it before the buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    return found->pw_dir;
  return {};
}

std::filesystem::path DefaultFolder() {
  // Relative values of XDG_DATA_HOME are invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / kAppFolder;
    log::Warning(std::string("Paths - XDG_DATA_HOME is not an absolute path, ignored: ") + xdg);
  }
  std::filesystem::path home = HomeFolder();
  if (home.empty()) {
    log::Error("Paths - no home folder is known; using the data folder in the current folder");
    return std::filesystem::current_path() / ".fashionshow";
  }
  return home / ".local" / "share" / kAppFolder;
}

}  // namespace

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& override) {
  std::filesystem::path folder =
      override && !override->empty() ? *override : DefaultFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    log::Error("Paths - cannot create the data folder " + folder.string() + ": " + ec.message());
    throw std::filesystem::filesystem_error("cannot create the data folder", folder, ec);
  }
  return std::filesystem::absolute(folder);
}

std::optional<std::filesystem::path> DataDirArgument(std::span<const char* const> args) {
  std::optional<std::filesystem::path> found;
  for (size_t i = 0; i < args.size(); ++i) {
    if (!args[i]) continue;
    std::string_view arg(args[i]);
    if (arg == kFlag) {
      if (i + 1 < args.size() && args[i + 1] && *args[i + 1]) {
        // The value is consumed here and not looked at as a flag: "--data-dir --data-dir=x" gives
        // a folder named "--data-dir=x".
        found = std::filesystem::path(args[++i]);
      } else {
        log::Warning("Paths - --data-dir needs a folder; ignored");
      }
    } else if (arg.starts_with(kFlag) && arg.size() > kFlag.size() && arg[kFlag.size()] == '=') {
      std::string_view value = arg.substr(kFlag.size() + 1);
      if (value.empty())
        log::Warning("Paths - --data-dir needs a folder; ignored");
      else
        found = std::filesystem::path(value);
    }
  }
  return found;
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view text) {
  auto temp = file;
  // Appending keeps the temporary in the same folder, so the rename stays on one file system:
  // settings.json is first written as settings.json.tmp.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    // A failed open, write or flush shows in the stream state here, before `file` has been
    // touched.
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

}  // namespace platform
