#pragma once
// A small file system of the test's own over a scratch folder: a size-limited one (a disk
// that fills up) that can be made read-only, even for root, whom permissions do not stop.
// It is mounted in a mount namespace private to the calling thread, so nothing outside the
// test sees it, and unmounted when the object goes. Where the machine allows no mount (no
// CAP_SYS_ADMIN), Mount says why and the test skips with that line.
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace testsupport {

class ScratchMount {
 public:
  ScratchMount() = default;
  ~ScratchMount() {
    if (!mounted_.empty()) ::umount2(mounted_.c_str(), MNT_DETACH);
  }
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  // Mounts an empty file system of `kib` KiB over `folder`; empty on success, else why not.
  std::string Mount(const std::filesystem::path& folder, int kib) {
    static const std::string isolated = [] {
      if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + std::strerror(errno);
      if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mounts cannot be kept private: ") + std::strerror(errno);
      return std::string();
    }();
    if (!isolated.empty()) return isolated;
    const std::string options = "size=" + std::to_string(kib) + "k,mode=0755";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
      return std::string("no tmpfs can be mounted: ") + std::strerror(errno);
    mounted_ = folder;
    return {};
  }
  // Remounts it read-only: no write reaches it, whoever asks.
  std::string MakeReadOnly() {
    if (::mount("tmpfs", mounted_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return std::string("cannot remount read-only: ") + std::strerror(errno);
    return {};
  }

 private:
  std::filesystem::path mounted_;
};

}  // namespace testsupport
