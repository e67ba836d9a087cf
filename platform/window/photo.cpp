/*
 * Encodes an RGBA frame as a PNG in memory and writes it to a new file in a folder. SavePhoto
 * checks the frame and the folder first, lets stb_image_write pass the encoded bytes to Collect,
 * then tries PhotoName's names in turn until WriteNew creates one. WriteNew reports through errno,
 * which SavePhoto reads straight away to tell a taken name from a real failure.
 */
#include "platform/window/photo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include <stb_image_write.h>

namespace platform {
namespace {

// Appends, so the encoder may hand over its output in one piece or several.
void Collect(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(context);
  const auto* from = static_cast<const unsigned char*>(data);
  bytes->insert(bytes->end(), from, from + size);
}

// Writes all of `bytes` to a new file at `file`: never one already there, never through a
// link; false with errno set otherwise.
bool WriteNew(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so ENOSPC is reported for it. The reason is saved
      // because close and unlink may overwrite errno.
      const int why = n < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(file.c_str());  // no half photo left behind
      errno = why;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // A delayed write error may surface only at close, so that also counts as a failed photo.
  if (::close(fd) != 0) {
    const int why = errno;
    ::unlink(file.c_str());
    errno = why;
    return false;
  }
  return true;
}

}  // namespace

std::string PhotoName(const LocalDateTime& at, int copy) {
  const std::time_t seconds = static_cast<std::time_t>(at.secondsSince1970Local);
  std::tm t{};
  gmtime_r(&seconds, &t);  // the local calendar counted as UTC (wall_clock.h)
  char name[64];
  std::strftime(name, sizeof name, "photo-%Y-%m-%d-%H-%M-%S", &t);
  std::string out = name;
  if (copy > 1) out += "-" + std::to_string(copy);
  return out + ".png";
}

std::filesystem::path SavePhoto(const std::filesystem::path& folder, const LocalDateTime& at, int width, int height,
                                const std::vector<unsigned char>& rgba, std::string& error) {
  // The size is worked out in size_t, so a large frame cannot overflow int: 1920 x 1080 needs
  // 8294400 bytes.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "the frame could not be read";
    return {};
  }
  std::error_code ec;
  // symlink_status does not follow links, so a folder that is itself a link is seen as one and
  // refused.
  const std::filesystem::file_status status = std::filesystem::symlink_status(folder, ec);
  if (std::filesystem::is_symlink(status) || (std::filesystem::exists(status) && !std::filesystem::is_directory(status))) {
    error = folder.string() + " is not a folder";
    return {};
  }
  if (!std::filesystem::exists(status)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      error = "cannot make " + folder.string() + ": " + ec.message();
      return {};
    }
  }
  std::vector<unsigned char> png;
  if (!stbi_write_png_to_func(Collect, &png, width, height, 4, rgba.data(), width * 4) || png.empty()) {
    error = "the picture could not be encoded";
    return {};
  }
  for (int copy = 1; copy < 100; ++copy) {
    const std::filesystem::path file = folder / PhotoName(at, copy);
    if (WriteNew(file, png)) return file;
    // Only a taken name moves on to the next copy; another error would most likely repeat, so it
    // ends the search.
    if (errno != EEXIST) {
      error = "cannot write " + file.string() + ": " + std::strerror(errno);
      return {};
    }
  }
  error = "too many photos taken within one second";
  return {};
}

}  // namespace platform
