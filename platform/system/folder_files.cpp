/*
 * Appends to files whose names may already be taken by something else. Open() makes the folders,
 * has the name checked, moves an unusable one aside, then opens and checks the descriptor it got,
 * because the name can change between the two looks. Append() and Close() work on that descriptor,
 * which is -1 whenever nothing is open.
 */
#include "platform/system/folder_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace platform {
namespace {

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Compares whole path components, not text, so /data2/x is not inside /data. For /data/logs/x in
// /data, "/" and "data" match and "logs" is left over.
bool Inside(const std::filesystem::path& target, const std::filesystem::path& folder) {
  auto t = target.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++t) {
    if (f->empty()) continue;  // a trailing separator
    if (t == target.end() || *t != *f) return false;
  }
  // Something must be left over: a folder does not count as inside itself.
  return t != target.end();
}

// Where a usable name leads: itself, or the regular file in the folder a link names.
std::filesystem::path Resolved(const std::filesystem::path& file) {
  std::error_code ec;
  // Links are resolved here because Open() passes O_NOFOLLOW, which would refuse even a link that
  // passed the check.
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) return file;
  std::filesystem::path target = std::filesystem::canonical(file, ec);
  return ec ? file : target;
}

}  // namespace

std::string FolderFileProblem(const std::filesystem::path& file) {
  struct stat look {};
  // lstat describes the link itself, so links reach their own checks below.
  if (::lstat(file.c_str(), &look) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};  // nothing there: opening says why it cannot make one
    return std::string("cannot be looked at: ") + std::strerror(errno);
  }
  if (S_ISREG(look.st_mode)) return {};
  if (!S_ISLNK(look.st_mode)) return "not a file";
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::canonical(file, ec);
  if (ec) return "a link to nothing";
  // The folder is resolved too, since target has no links left and the two are compared component
  // by component. A bare name has no parent and is looked up in the current folder.
  const std::filesystem::path folder =
      std::filesystem::canonical(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."), ec);
  if (ec || !Inside(target, folder)) return "a link leading outside the folder";
  if (!std::filesystem::is_regular_file(target, ec)) return "a link to something that is not a file";
  return {};
}

std::filesystem::path AsidePath(const std::filesystem::path& file) {
  const std::string stamp = TimeStamp();
  std::filesystem::path target = file;
  target += ".corrupt-" + stamp;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as a taken name. The
  // stamp only resolves seconds: a second file put aside within the same second gets "-2".
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n) {
    target = file;
    target += ".corrupt-" + stamp + "-" + std::to_string(n);
  }
  return target;
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
  const std::filesystem::path target = AsidePath(file);
  std::error_code ec;
  // A rename moves the name itself: a link goes aside as a link, its target untouched.
  std::filesystem::rename(file, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  return target;
}

AppendFile::~AppendFile() { Close(); }

bool AppendFile::Open(const std::filesystem::path& file, std::string& said) {
  Close();
  said.clear();
  std::error_code ec;
  // A failure here is not reported at once; the open below fails in turn and gives the reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (const std::string problem = FolderFileProblem(file); !problem.empty()) {
    std::string error;
    const std::filesystem::path aside = MoveAside(file, error);
    if (aside.empty()) {
      said = file.string() + ": " + problem + "; left as it is (it cannot be moved aside: " + error +
             "), and nothing is written there";
      return false;
    }
    said = file.string() + ": " + problem + "; kept as " + aside.string() + ", a new file started";
  }
  // O_NOFOLLOW: a link put there since the look is refused, never followed.
  fd_ = ::open(Resolved(file).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    if (said.empty()) said = "cannot open " + file.string() + " for writing: " + std::strerror(errno);
    return false;
  }
  struct stat opened {};
  // This asks about what was really opened, not about the name, so a FIFO or device swapped in
  // after the check is caught before a byte is written.
  if (::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    Close();
    said = file.string() + ": not a file (it changed while it was opened); nothing is written there";
    return false;
  }
  return true;
}

bool AppendFile::Append(std::string_view bytes) {
  if (fd_ < 0) return false;
  // write may take only part: of 10 bytes with 4 written, the last 6 go round again. After a
  // failure, the earlier part stays in the file.
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

void AppendFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
